#!/usr/bin/env bash
# The bash completion of wusreport and wustool: each line of the table below
# is a command line being completed (its last word the one at the cursor,
# "" for an empty one) and the replies it must give, sorted, in a folder
# with a few WUS files, other files and folders. Usage:
#   completion_test.sh COMPLETION_FILE
# Prints "N passed, N failed" and exits 1 on any failure.
set -uo pipefail
completion=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir -p month 'my games' empty
touch a.wus B.WUS notes.txt match.json 'month/(A)_(B)_1.wus' 'my games/x.wus'
# shellcheck source=/dev/null
source "$completion"

passed=0
failed=0
# check "WORD ..." "EXPECTED REPLY|..."
check() {
  local line=$1 expected=$2 program actual
  eval "COMP_WORDS=($line)"
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  program=${COMP_WORDS[0]}
  COMPREPLY=()
  "_$program" 2>/dev/null
  actual=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd'|')
  if [ "$actual" = "$expected" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $line"
    echo "  expected: $expected"
    echo "  actual:   $actual"
  fi
}

check 'wusreport --ht' '--html'
check 'wusreport --p' '--progress'
check 'wusreport --o' '--output='
check 'wusreport --' '--|--help|--html|--jobs=|--output=|--progress|--quiet|--strict|--version'
check 'wusreport ""' 'B.WUS|a.wus|empty|month|my games'
check 'wusreport month/' 'month/(A)_(B)_1.wus'
check 'wusreport my' 'my games'
check 'wusreport -q m' 'month|my games'
check 'wusreport -o n' 'notes.txt'
check 'wusreport --output = n' 'notes.txt'
check 'wusreport --output =' 'B.WUS|a.wus|empty|match.json|month|my games|notes.txt'
check 'wusreport -j ""' '1|16|2|32|4|8'
check 'wustool ""' '--help|--version|dump|make|sample'
check 'wustool d' 'dump'
check 'wustool dump ""' 'B.WUS|a.wus|empty|month|my games'
check 'wustool make m' 'match.json|month|my games'
check 'wustool make match.json n' ''
check 'wustool sample --fi' '--files'
check 'wustool sample --seed ""' ''
check 'wustool sample --seed 1 e' 'empty'
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
