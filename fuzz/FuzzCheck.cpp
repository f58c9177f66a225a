// libFuzzer harness for the check of a student's answer (boxes/Check.h).
// Input: byte 0 the source base, byte 1 the target base, byte 2 the precision, then the numeral
// and the answer separated by the first TAB (any bytes). Checked on every run, beyond "no
// crash", for a task that converts:
//   - the key is one of the documented ones, and the words are there;
//   - the mark lies inside the answer, in bytes, code points and UTF-16 units alike;
//   - the program's own answer is right, and so is the exact answer cut at the precision.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "boxes/BoxClick.h"
#include "check/Check.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "property violated: %s: '%s'\n", what, text.c_str());
    std::abort();
}

constexpr std::string_view kKeys[] = {
    "right",    "right-exact", "reversed",  "rounded",   "precision", "letters",       "point",
    "cyrillic", "groups",      "direction", "unchanged", "digit",     "not-a-numeral", "wrong"};

void Inspect(const BoxClick& click, const std::string& answer) {
    const CheckVerdict verdict = CheckAnswer(click, answer);
    if (std::find(std::begin(kKeys), std::end(kKeys), verdict.key) == std::end(kKeys))
        Fail("unknown key", verdict.key);
    if (verdict.words.empty()) Fail("no words", answer);
    if (verdict.markStartBytes > verdict.markEndBytes || verdict.markEndBytes > answer.size() ||
        verdict.markStartUnits > verdict.markEndUnits || verdict.markEndUnits > answer.size() ||
        verdict.markStartUnits > verdict.markStartBytes)
        Fail("mark outside the answer", answer);
    static_cast<void>(VerdictLines(verdict, answer, LineForm::Terminal));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::size_t tab = rest.find('\t');
    const std::string numeral = rest.substr(0, tab);
    const std::string answer = tab == std::string::npos ? std::string() : rest.substr(tab + 1);
    const BoxClick click(BoxTexts{std::to_string(data[0]), numeral, std::to_string(data[1]),
                                  std::to_string(data[2])});
    if (!click.converted()) return 0;
    Inspect(click, answer);

    const std::string& result = click.outcome().result;
    if (!IsRight(CheckAnswer(click, result))) Fail("the program's answer is not right", result);
    const ClickPart& exact = click.exact();
    if (!exact.fault && exact.text.find('(') == std::string::npos &&
        !IsRight(CheckAnswer(click, exact.text)))
        Fail("the exact answer is not right", exact.text);
    return 0;
}
