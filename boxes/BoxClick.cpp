#include "boxes/BoxClick.h"

#include <gmp.h>
#include <gmpxx.h>

#include <cstdint>
#include <string_view>

#include "boxes/Hints.h"
#include "conversion/Conversion.h"
#include "exact/Exact.h"
#include "rtl/Utf8.h"
#include "steps/Steps.h"

namespace {

// The working's lines: the reading of the numeral (with its exact value `typedValue`), the
// shortcut where there is one, then the tables and the result.
std::string StepsText(const std::string& numeral, std::uint8_t srcBase, const Working& working,
                      std::string_view typedValue) {
    std::string text = NumeralReadingText(numeral, srcBase, typedValue);
    text += DigitGroupsText(numeral, srcBase, working.trgBase);
    return text + WorkingToText(working);
}

// The command line's lines for a fault in `form`, with its hints: a quoted box text may hold a
// NUL, so they are one string, written whole.
std::string FaultLinesOf(const BoxTexts& boxes, const ClickFault& fault, const std::string& hints,
                         LineForm form) {
    std::string text = InLineForm(fault.text, form) + '\n';
    if (fault.position) text += CaretLines(boxes.srcNum, *fault.position, {}, form);
    return text + hints;
}

}  // namespace

struct BoxClick::Memo {
    std::optional<std::string> hints;
    std::optional<std::string> faultLines;
    std::optional<std::string> terminalFaultLines;
    // The numeral read once by the exact mode's reader: the exact result, the value typed and its
    // place beside the extended real all start from it.
    std::optional<mpq_class> typed;
    std::optional<ClickFault> typedFault;
    std::optional<std::string> typedDecimal;
    std::optional<ExactNumber> exactNumber;
    std::optional<ClickPart> exact;
    std::optional<Working> program;  // the working's steps, once the working is made
    std::optional<ClickPart> working;
    std::optional<ClickPart> exactWorking;
    std::optional<ExactNumber> exactWhole;
    std::optional<std::optional<HandWork>> handWork;
    std::optional<ClickValues> values;

    // The value of the numeral, or nullptr with typedFault saying why there is none. Only for a
    // click whose numbers were read.
    const mpq_class* readTyped(const BoxClick& click, OnOutOfMemory onOutOfMemory) {
        if (!typed && !typedFault) {
            const BoxNumbers& n = *click.outcome_.numbers;
            typedFault = FaultOfStep(onOutOfMemory, click.boxes_.srcNum, [&] {
                typed = ExactStrToRational(click.boxes_.srcNum, n.srcBase);
            });
        }
        return typed ? &*typed : nullptr;
    }
};

BoxClick::BoxClick(BoxTexts boxes, OnOutOfMemory onOutOfMemory)
    : boxes_(std::move(boxes)), onOutOfMemory_(onOutOfMemory) {
    // The boxes stay as typed, for the details and the selection: the conversion takes a copy of
    // the numeral.
    FillOutcome(boxes_, outcome_, onOutOfMemory, [this](const BoxNumbers& n, std::string& result) {
        TransformNumberStr(n.srcBase, boxes_.srcNum, n.trgBase, n.precision, result);
    });
}

BoxClick::BoxClick(ClickFault fault, OnOutOfMemory onOutOfMemory) : onOutOfMemory_(onOutOfMemory) {
    outcome_.fault = std::move(fault);
}

BoxClick::BoxClick(BoxClick&&) noexcept = default;
BoxClick& BoxClick::operator=(BoxClick&&) noexcept = default;
BoxClick::~BoxClick() = default;

BoxClick::Memo& BoxClick::memo() const {
    if (!memo_) memo_ = std::make_unique<Memo>();
    return *memo_;
}

std::optional<ClickSelection> BoxClick::selection() const {
    if (!outcome_.fault || !outcome_.fault->box) return std::nullopt;
    const ClickFault& fault = *outcome_.fault;
    const std::string& text = BoxText(boxes_, *fault.box);
    ClickSelection selection;
    selection.box = *fault.box;
    // A box that holds no integer: its whole text. A character of the numeral: the one the fault
    // names, a letter with the combining marks on it, as the caret and the details count it; a
    // fault past the numeral's end selects nothing there.
    std::size_t begin = 0;
    std::size_t end = text.size();
    if (fault.position) {
        begin = fault.character ? fault.character->begin : *fault.position;
        end = fault.character ? fault.character->end : begin;
    }
    selection.startUnits = rtl::Utf16Units(text, begin);
    selection.endUnits = rtl::Utf16Units(text, end);
    return selection;
}

const std::string& BoxClick::hints() const {
    Memo& m = memo();
    if (!m.hints) {
        const std::optional<std::uint8_t> srcBase =
            outcome_.numbers ? std::optional<std::uint8_t>(outcome_.numbers->srcBase)
                             : std::nullopt;
        m.hints = outcome_.fault ? HintLines(boxes_, *outcome_.fault, srcBase) : std::string();
    }
    return *m.hints;
}

const std::string& BoxClick::faultLines(LineForm form) const {
    Memo& m = memo();
    std::optional<std::string>& lines =
        form == LineForm::Terminal ? m.terminalFaultLines : m.faultLines;
    if (!lines) {
        if (!outcome_.fault) {
            lines.emplace();
        } else if (form == LineForm::Terminal) {
            const std::optional<std::uint8_t> srcBase =
                outcome_.numbers ? std::optional<std::uint8_t>(outcome_.numbers->srcBase)
                                 : std::nullopt;
            lines = FaultLinesOf(
                boxes_, *outcome_.fault,
                HintLines(boxes_, *outcome_.fault, srcBase, DigitSet::Window, form), form);
        } else {
            lines = FaultLinesOf(boxes_, *outcome_.fault, hints(), form);
        }
    }
    return *lines;
}

// The click's own fault, as a part that stops where the click stopped says it.
void BoxClick::sayClickFault(ClickPart& part) const {
    part.fault = outcome_.fault;
    part.faultLines = faultLines();
    part.terminalFaultLines = faultLines(LineForm::Terminal);
}

void BoxClick::sayFault(ClickPart& part, std::uint8_t srcBase, DigitSet digits) const {
    if (!part.fault) return;
    for (const LineForm form : {LineForm::AsTyped, LineForm::Terminal}) {
        (form == LineForm::Terminal ? part.terminalFaultLines : part.faultLines) = FaultLinesOf(
            boxes_, *part.fault, HintLines(boxes_, *part.fault, srcBase, digits, form), form);
    }
}

const ClickPart& BoxClick::exact() const { return exactPart(onOutOfMemory_); }

const ClickPart& BoxClick::exactPart(OnOutOfMemory onOutOfMemory) const {
    Memo& m = memo();
    if (m.exact) return *m.exact;
    ClickPart part;
    if (!outcome_.numbers) {
        // The exact mode reads the number boxes as the click did: a box that holds no integer is
        // its fault too.
        sayClickFault(part);
    } else {
        const BoxNumbers& n = *outcome_.numbers;
        const mpq_class* typed = m.readTyped(*this, onOutOfMemory);
        if (typed == nullptr) {
            part.fault = m.typedFault;
        } else {
            part.fault = FaultOfStep(onOutOfMemory, boxes_.srcNum, [&] {
                m.exactNumber = RationalToExactStr(*typed, n.trgBase, n.precision);
                part.text = m.exactNumber->text;
                part.status = ExactStatusText(*m.exactNumber);
            });
        }
        sayFault(part, n.srcBase, DigitSet::Exact);
    }
    m.exact = std::move(part);
    return *m.exact;
}

const std::string& BoxClick::typedDecimal(OnOutOfMemory onOutOfMemory) const {
    Memo& m = memo();
    if (!m.typedDecimal) {
        // The exact mode's decimal of the value typed, to 255 digits; none where it reads no
        // value (writing in base 10 cannot fail).
        std::string text;
        if (outcome_.numbers) {
            if (const mpq_class* typed = m.readTyped(*this, onOutOfMemory)) {
                const ExactNumber decimal = RationalToExactStr(*typed, 10, 255);
                text = decimal.text;
                if (decimal.kind == ExactKind::Cut) text += rtl::kEllipsis;
            }
        }
        m.typedDecimal = std::move(text);
    }
    return *m.typedDecimal;
}

const ClickPart& BoxClick::working() const { return workingPart(onOutOfMemory_); }

const ClickPart& BoxClick::workingPart(OnOutOfMemory onOutOfMemory) const {
    Memo& m = memo();
    if (m.working) return *m.working;
    ClickPart part;
    if (outcome_.fault) {
        // The working converts as the click did, so it stops where the click stopped.
        sayClickFault(part);
    } else {
        const BoxNumbers& n = *outcome_.numbers;
        part.fault = FaultOfStep(onOutOfMemory, boxes_.srcNum, [&] {
            Working working =
                TransformNumberSteps(n.srcBase, boxes_.srcNum, n.trgBase, n.precision);
            part.text = StepsText(boxes_.srcNum, n.srcBase, working, typedDecimal(onOutOfMemory));
            m.program = std::move(working);
        });
        sayFault(part, n.srcBase, DigitSet::Window);
    }
    m.working = std::move(part);
    return *m.working;
}

const ClickPart& BoxClick::exactWorking() const {
    Memo& m = memo();
    if (m.exactWorking) return *m.exactWorking;
    ClickPart part;
    if (!outcome_.numbers) {
        sayClickFault(part);
    } else {
        const BoxNumbers& n = *outcome_.numbers;
        part.fault = FaultOfStep(onOutOfMemory_, boxes_.srcNum, [&] {
            const Working working =
                TransformExactSteps(n.srcBase, boxes_.srcNum, n.trgBase, n.precision);
            part.text = StepsText(boxes_.srcNum, n.srcBase, working, typedDecimal(onOutOfMemory_));
        });
        sayFault(part, n.srcBase, DigitSet::Exact);
    }
    m.exactWorking = std::move(part);
    return *m.exactWorking;
}

const ExactNumber* BoxClick::exactNumber() const {
    const ClickPart& part = exact();
    return part.fault ? nullptr : &*memo().exactNumber;
}

const ExactNumber& BoxClick::exactWhole() const {
    Memo& m = memo();
    if (!m.exactWhole) {
        // The fraction digits the exact mode writes at most: enough for any period the precision
        // box can ask for.
        constexpr std::uint8_t kLongestFraction = 255;
        const BoxNumbers& n = *outcome_.numbers;
        const mpq_class* typed = m.readTyped(*this, OnOutOfMemory::Throw);
        if (typed == nullptr) throw rtl::Exception(m.typedFault->text);
        m.exactWhole = RationalToExactStr(*typed, n.trgBase, kLongestFraction);
    }
    return *m.exactWhole;
}

const std::optional<HandWork>& BoxClick::handWork() const {
    Memo& m = memo();
    if (!m.handWork) {
        // The working needs the numbers alone: a click the window's conversion refused for its
        // own limits (an integer part of 2^63 or more, a target digit past F) is still worked by
        // hand.
        std::optional<HandWork> work;
        if (outcome_.numbers) {
            const BoxNumbers& n = *outcome_.numbers;
            work = HandWorkOf(n.srcBase, boxes_.srcNum, n.trgBase, n.precision);
        }
        m.handWork = std::move(work);
    }
    return *m.handWork;
}

const ClickValues& BoxClick::values() const {
    Memo& m = memo();
    if (m.values) return *m.values;
    ClickValues d;
    if (outcome_.fault) d.hints = hints() + InvisibleHintLines(boxes_, *outcome_.fault);
    // Without numbers there is nothing to explain: a box holds no integer. Otherwise each part
    // stands on its own: a numeral the default reader refuses may still have an exact value, a
    // base outside 2..36 leaves the default result but no exact one. Memory running out ends
    // the whole details, not one part.
    if (outcome_.numbers) {
        if (!outcome_.fault) {
            const ClickPart& working = workingPart(OnOutOfMemory::Throw);
            if (!working.fault) {
                d.extended = m.program->number;
                d.working = working.text;
                d.program = m.program;
            }
        }
        const ClickPart& exact = exactPart(OnOutOfMemory::Throw);
        if (exact.fault) {
            d.exactRefusal = exact.fault->text;
        } else {
            d.exactKind = m.exactNumber->kind;
            d.exactText = exact.text;
            d.exactStatus = exact.status;
        }
        // The value typed, written exactly in decimal by the exact mode (which refuses a source
        // base outside 2..36): where it is not the extended real's text, the two numbers differ.
        if (!d.extended.empty()) {
            const std::string& typed = typedDecimal(OnOutOfMemory::Throw);
            if (!typed.empty() && typed != d.extended) {
                d.typedValue = typed;
                const mpq_class& value = *m.typed;
                d.typedFiniteBinary = mpz_popcount(value.get_den().get_mpz_t()) == 1;
                // The extended real's text is exact unless it was cut ("…").
                if (d.extended.find(rtl::kEllipsis) == std::string::npos) {
                    const mpq_class extended = ExactStrToRational(d.extended, 10);
                    d.typedSide = extended < value ? -1 : (extended > value ? 1 : 0);
                }
            }
        }
    }
    m.values = std::move(d);
    return *m.values;
}
