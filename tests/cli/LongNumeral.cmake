# The command line with a numeral of 1,000,000 characters. A single argument on Linux holds at
# most 128 KiB, so the million goes through --batch; the argument gets 100,000 characters.
#   cmake -DCLI=<radixconv-cli> -DWORK=<dir> -P LongNumeral.cmake
string(REPEAT "1" 1000000 million)
file(WRITE "${WORK}/million.txt" "10\t${million}\t16\t0\n")
execute_process(COMMAND "${CLI}" --batch INPUT_FILE "${WORK}/million.txt"
                OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT out STREQUAL "error: Floating point overflow.\n" OR NOT status EQUAL 1)
  message(FATAL_ERROR "--batch with a million digits: status ${status}, output '${out}'")
endif()

string(REPEAT "1" 100000 longArgument)
execute_process(COMMAND "${CLI}" 10 "${longArgument}" 16 0
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT out STREQUAL "" OR NOT err STREQUAL "Floating point overflow.\n" OR NOT status EQUAL 1)
  message(FATAL_ERROR "argument of 100000 digits: status ${status}, stderr '${err}'")
endif()
