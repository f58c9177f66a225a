#!/usr/bin/env bash
# The installed bash completion: bash-completion finds it where it looks for radixconv-cli (the
# share/ folder of the install, as XDG_DATA_DIRS names it), and it completes as the program
# reads its arguments.
#   usage: completion.sh SHARE_DIR     (the installed share/ folder)
set -u
share=$1

# Only the install's completions, none of this user's own.
export XDG_DATA_DIRS=$share BASH_COMPLETION_USER_DIR=/nonexistent
# shellcheck source=/dev/null
source /usr/share/bash-completion/bash_completion || { echo "FAIL: bash-completion is not installed"; exit 1; }

# Loaded on demand, as on the first TAB after the command's name.
if declare -F _comp_load >/dev/null; then _comp_load radixconv-cli; else __load_completion radixconv-cli; fi
loaded=$(complete -p radixconv-cli 2>/dev/null) || { echo "FAIL: no completion found for radixconv-cli under $share"; exit 1; }
function=$(sed -n 's/.* -F \([^ ]*\) .*/\1/p' <<<"$loaded")

# completions WORD... : what TAB offers for the last word, one line, sorted.
completions() {
  COMP_WORDS=(radixconv-cli "$@")
  COMP_CWORD=$#
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$function" radixconv-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' '
}

fail=0
# name | words after the command's name (the last one is being completed) | expected
while IFS='|' read -r name words expected; do
  read -ra argv <<<"$words"
  [[ $words == *' ' ]] && argv+=("")
  got=$(completions "${argv[@]}")
  if [[ $got != "$expected" ]]; then
    echo "FAIL $name: radixconv-cli ${words}<TAB> offers '$got', expected '$expected'"
    fail=1
  fi
done <<'TABLE'
exact_option|--ex|--exact
every_first_option|-|-- --batch --check --exact --help --steps --version -h
after_exact|--exact -|-- --batch --steps
after_steps|--steps --|-- --exact
after_both|--exact --steps -|--
source_base|--exact |10 16 2 8
source_base_prefix|1|10 16
numeral|16 |
target_base|16 1A,8 |10 16 2 8
target_base_after_options|--steps -- 10 0,1 |10 16 2 8
after_check|--check -|-- --batch
check_source_base|--check |10 16 2 8
check_target_base|--check -- 10 25 |10 16 2 8
check_answer|--check 10 25 2 0 |
check_batch_alone|--check --batch |
precision|16 1A,8 10 |
nothing_after_batch|--batch |
nothing_after_help|-h -|
dash_value_is_a_value|-- -|
options_only_first|16 --e|
TABLE
exit $fail
