#pragma once
// How many UTF-16 units a UTF-8 text makes: the unit a browser's setSelectionRange and Qt's
// QLineEdit count.
#include <cstddef>
#include <string>

// The number of UTF-16 units that the first `bytes` bytes of the UTF-8 text `text` make: one per
// character below U+10000, two per character above it. A cut inside a character counts it whole.
//   ("1,2,3", 3) -> 3     ("щ5", 2) -> 1     ("\xF0\x9F\x98\x80" "5", 4) -> 2
int Utf16Units(const std::string& text, std::size_t bytes);
