#include <string>

#include "exact/ExactWork.h"
#include "rtl/Utf8.h"

std::string IntegerToCutDecimal(const mpz_class& value, std::size_t longest) {
    const std::size_t digits = mpz_sizeinbase(value.get_mpz_t(), 10);  // exact or one too many
    if (digits <= longest + 1) return rtl::CutInMiddle(value.get_str(10), longest);

    // The leading digits by one division, the trailing ones by one remainder; the count above may
    // be one too many, so the leading part has half or half + 1 digits and is cut to half.
    const std::size_t half = rtl::kKeptEachEnd;
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, digits - half - 1);
    const mpz_class leading = value / scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, half);
    const std::string trailing = mpz_class(value % scale).get_str(10);
    std::string text = leading.get_str(10).substr(0, half);
    text += rtl::kEllipsis;
    text.append(half - trailing.size(), '0');
    return text + trailing;
}
