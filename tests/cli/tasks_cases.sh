#!/usr/bin/env bash
# Command-line checks of --tasks: the pinned bytes of a seeded set, the tasks fed back to --batch,
# the options and the wrong calls. Each case runs radixconv-cli and compares its standard output,
# standard error and exit status exactly; every build runs them (natively, with the software
# extended real, under qemu and under node), so a seed gives the same bytes everywhere.
# Usage: tasks_cases.sh CASE PATH_TO_RADIXCONV_CLI
set -u
name=$1
cli=$2

fail=0
here=$(dirname "$0")
source "$here/../support/expect.sh" || exit 2

nl=$'\n'
# The pinned answer to --tasks 20 --seed 7 --answers, kept whole for review.
pinned=$(cat "$here/tasks-seed-7.tsv"; echo x)
pinned=${pinned%x}

# The tasks of `--tasks ARGS` fed to --batch must give their fifth column, line for line.
round_trip() {
  local tasks batch
  tasks=$("$cli" --tasks "$@" --answers) || { echo "--tasks $* failed"; fail=1; return; }
  batch=$(printf '%s\n' "$tasks" | cut -f1-4 | "$cli" --batch) || { echo "--batch failed"; fail=1; }
  if [[ "$batch" != "$(printf '%s\n' "$tasks" | cut -f5)" ]]; then
    echo "--tasks $*: --batch gives other answers"
    diff <(printf '%s\n' "$tasks" | cut -f5) <(printf '%s\n' "$batch") | head -20
    fail=1
  fi
}

case $name in
  tasks_pinned)
    expect 0 "$pinned" "" -- --tasks 20 --seed 7 --answers
    # Mixed is the default kind; the options after N come in any order.
    expect 0 "$pinned" "" -- --tasks 20 --answers --kind mixed --seed 7
    # Without --answers the same tasks in four columns.
    expect 0 "$(printf '%s' "$pinned" | cut -f1-4)$nl" "" -- --tasks 20 --seed 7
    # A smaller count gives the first tasks of a larger one.
    expect 0 "$(printf '%s' "$pinned" | head -n 3)$nl" "" -- --tasks 3 --seed 7 --answers ;;
  tasks_default_seed)
    expect 0 "$("$cli" --tasks 5 --seed 1 --kind integer)$nl" "" -- --tasks 5 --kind integer ;;
  tasks_batch_round_trip)
    round_trip 20 --seed 7
    for kind in integer fraction periodic groups mixed; do round_trip 300 --seed 3 --kind "$kind"; done ;;
  tasks_kinds)
    # Each kind's shape: integer tasks have no comma and precision 0; groups go between 2 and 8/16.
    out=$("$cli" --tasks 50 --seed 11 --kind integer)
    [[ $(printf '%s\n' "$out" | cut -f2,4 | grep -c -v $'^[0-9A-F]*\t0$') == 0 ]] || { echo "integer: $out"; fail=1; }
    out=$("$cli" --tasks 50 --seed 11 --kind groups)
    [[ $(printf '%s\n' "$out" | cut -f1,3 | grep -c -v -E $'^(2\t(8|16)|(8|16)\t2)$') == 0 ]] || { echo "groups: $out"; fail=1; }
    out=$("$cli" --tasks 50 --seed 11 --kind periodic --answers)
    [[ $(printf '%s\n' "$out" | cut -f2 | grep -c -v ',') == 0 ]] || { echo "periodic: $out"; fail=1; } ;;
  tasks_limits)
    [[ $("$cli" --tasks 10000 --seed 2 | wc -l) == 10000 ]] || { echo "10000 tasks: not 10000 lines"; fail=1; }
    expect 0 "$("$cli" --tasks 1 --seed 18446744073709551615)$nl" "" -- --tasks 1 --seed 18446744073709551615
    expect 2 "" "$(usage_error "--tasks: число заданий должно быть от 1 до 10000, а задано 10001")$nl" -- --tasks 10001
    expect 2 "" "$(usage_error "--tasks: число заданий должно быть от 1 до 10000, а задано 0")$nl" -- --tasks 0 ;;
  tasks_usage)
    expect 2 "" "$(usage_error "после --tasks нужно число заданий")$nl" -- --tasks
    expect 2 "" "$(usage_error "--tasks: число заданий должно быть от 1 до 10000, а задано -5")$nl" -- --tasks -5
    expect 2 "" "$(usage_error "--tasks: число заданий должно быть от 1 до 10000, а задано 1e3")$nl" -- --tasks 1e3
    expect 2 "" "$(usage_error "после --seed нужно значение")$nl" -- --tasks 5 --seed
    expect 2 "" "$(usage_error "--seed: номер варианта должен быть целым от 0 до 18446744073709551615, а задано 18446744073709551616")$nl" -- --tasks 5 --seed 18446744073709551616
    expect 2 "" "$(usage_error "--seed: номер варианта должен быть целым от 0 до 18446744073709551615, а задано -1")$nl" -- --tasks 5 --seed -1
    expect 2 "" "$(usage_error "--kind: вид заданий должен быть integer, fraction, periodic, groups или mixed, а задано Mixed")$nl" -- --tasks 5 --kind Mixed
    expect 2 "" "$(usage_error "--seed задан дважды")$nl" -- --tasks 5 --seed 1 --seed 2
    expect 2 "" "$(usage_error "--answers задан дважды")$nl" -- --tasks 5 --answers --answers
    expect 2 "" "$(usage_error "неизвестный параметр --exact")$nl" -- --tasks 5 --exact
    expect 2 "" "$(usage_error "--tasks нельзя сочетать с --exact")$nl" -- --exact --tasks 5
    expect 2 "" "$(usage_error "параметр --tasks должен стоять перед значениями")$nl" -- 16 1A,8 10 5 --tasks ;;
  *) echo "no such case: $name"; exit 2 ;;
esac
exit $fail
