#include "boxes/HandWork.h"

// Not written yet: no working.
std::optional<HandWork> HandWorkOf(const BoxClick&) { return std::nullopt; }

std::string HandStepText(const HandWork&, DigitPlace) { return {}; }
