#pragma once
// radixconv-cli's exit statuses, as its help lists them. A stop signal ends the batch with
// 128 + the signal instead (cli/Io.h, EndByStopSignal).
//   radixconv-cli 16 1A,8 10 5          -> kExitSuccess
//   radixconv-cli 10 1,2,3 2 5          -> kExitConversionError
//   radixconv-cli --batch <lines        -> kExitConversionError when any line failed
//   radixconv-cli 16 1A,8 10            -> kExitUsage
//   radixconv-cli 16 FF 10 0 >/dev/full -> kExitIoError
//   radixconv-cli --check 10 25 2 0 10011 -> kExitWrongAnswer

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitConversionError = 1;  // in --batch: at least one line did not convert
inline constexpr int kExitUsage = 2;
inline constexpr int kExitIoError = 3;  // a read or a write failed
inline constexpr int kExitOutOfMemory = 4;
// --check: the answer is not right; --check --batch: every task converted, not every answer
// was right.
inline constexpr int kExitWrongAnswer = 5;
