#!/usr/bin/env bash
# The tasks with their answers, fed to --check --batch as a class's answers would be: every one
# is right, and the count on standard error says so. Skipped (status 77) by a program that has no
# --check.
# Usage: tasks_check.sh PATH_TO_RADIXCONV_CLI
set -u
cli=$1

if "$cli" --check --batch </dev/null 2>&1 | grep -q 'неизвестный параметр --check'; then
  echo "this radixconv-cli has no --check"
  exit 77
fi
fail=0
for kind in integer fraction periodic groups mixed; do
  tasks=$("$cli" --tasks 300 --seed 3 --kind "$kind" --answers) || { echo "--tasks failed"; exit 1; }
  err=$(mktemp)
  verdicts=$(mktemp)
  printf '%s\n' "$tasks" | "$cli" --check --batch >"$verdicts" 2>"$err"
  status=$?
  keys=$(cut -f1 "$verdicts" | sort | uniq -c | sed 's/^ *//')
  count=$(cat "$err")
  rm -f "$err" "$verdicts"
  if [[ $status != 0 || $keys != "300 right" || $count != "radixconv-cli: верно: 300 из 300" ]]; then
    echo "$kind: status $status, keys '$keys', standard error '$count'"
    fail=1
  fi
done
exit $fail
