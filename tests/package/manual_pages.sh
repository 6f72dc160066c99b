#!/usr/bin/env bash
# The programs' --help against what their parsers take, and the manual pages made from
# it: every option the sources of a program compare an argument with ("--csv", "-h")
# and every command kindra-cli dispatches on is described in its --help, and so in its
# manual page, which names the version. An option added to a parser and not to the
# help fails here.
# Usage: manual_pages.sh SOURCE_FOLDER MAN_FOLDER KINDRA KINDRA_CLI VERSION
#        (MAN_FOLDER empty: built without help2man, the pages are skipped)
set -u
source=$1 man=$2 kindra=$3 cli=$4 version=$5
failures=0 passed=0
verdict() { if [ "$1" = 0 ]; then passed=$((passed + 1)); else echo "FAIL $2"; failures=$((failures + 1)); fi; }

# The options compared with in the parsers' sources: string literals that are a whole
# option, such as "--max-steps" in arg == "--max-steps" or "--max-steps=".
options_of() { grep -ho '"--\?[a-z][a-z-]*=\?"' "$@" | tr -d '"=' | grep '^-' | sort -u; }

for program in kindra kindra-cli; do
  if [ $program = kindra ]; then
    # Qt's own options (-platform), which WindowPlatform.cpp looks at, are Qt's.
    binary=$kindra sources=("$source"/app/CommandLine.cpp)
  else
    binary=$cli sources=("$source"/cli/*.cpp)
  fi
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$binary" --help)
  verdict $? "$program --help: exit status"
  words=$(options_of "${sources[@]}")
  [ -n "$words" ]
  verdict $? "$program: no option found in its sources"
  page=""
  if [ -n "$man" ]; then
    # The page's text with roff's escaped hyphens as plain ones.
    page=$(gzip -dc "$man/$program.1.gz" | sed 's/\\-/-/g')
    verdict $? "$program.1.gz cannot be read"
    grep -q "^\.TH \"\?${program^^}\"\? \"\?1\"\? .*\"$program $version\"" <<< "$page"
    verdict $? "$program.1.gz: no title line naming $program $version: $(grep '^\.TH' <<< "$page")"
  fi
  for option in $words; do
    # An option stands at the start of its line, or after ", " ("-h, --help").
    grep -Eq "^ +(-[a-z], )?$option( |,|$)" <<< "$help"
    verdict $? "$program --help does not describe $option"
    if [ -n "$man" ]; then
      grep -q -- "$option" <<< "$page"
      verdict $? "$program.1.gz does not name $option"
    fi
  done
done

# kindra-cli's commands, as its main dispatches them, each with its line in Commands.
commands=$(grep -o 'command == "[a-z]*"' "$source/cli/main.cpp" | cut -d'"' -f2)
[ -n "$commands" ]
verdict $? "kindra-cli: no command found in cli/main.cpp"
help=$("$cli" --help)
for command in $commands; do
  grep -Eq "^  $command +[a-z]" <<< "$help"
  verdict $? "kindra-cli --help: the command $command is not described"
  grep -Eq "^  or:  kindra-cli $command |^Usage: kindra-cli $command " <<< "$help"
  verdict $? "kindra-cli --help: the command $command has no usage line"
done

echo "$passed passed, $failures failed"
[ $failures = 0 ]
