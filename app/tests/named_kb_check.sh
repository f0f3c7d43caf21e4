#!/bin/sh
# The program on knowledge bases named with --kb that are not there or are no knowledge base,
# and without a display: each ends with a non-zero status after one line that says why.
# A sound base without a startup procedure still ends quietly with status 0.
# usage: named_kb_check.sh TESSARY KELRUN
tessary=$1
kelrun=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
failed=0

# expect_one_line CASE STATUS OUTPUT WORD: STATUS non-zero and OUTPUT one line holding WORD.
expect_one_line() {
    lines=$(printf '%s\n' "$3" | wc -l)
    if [ "$2" -eq 0 ] || [ "$2" -ge 128 ] || [ "$lines" -ne 1 ] || ! printf '%s' "$3" | grep -qF -- "$4"; then
        echo "FAIL $1: status $2, $lines lines:"
        printf '%s\n' "$3"
        failed=1
    fi
}

mkdir "$work/folder"
: > "$work/empty.dta"
printf 'no knowledge base here\n' > "$work/text.dta"
printf 'no knowledge base here\n' > "$work/text.bt"
printf 'no knowledge base here\n' > "$work/text.ink"
for name in missing folder empty text; do
    output=$(QT_QPA_PLATFORM=offscreen "$tessary" --kb "$work/$name" 2>&1)
    expect_one_line "$name" $? "$output" "$work/$name"
done
if [ -e "$work/missing.dta" ]; then
    echo "FAIL missing: a knowledge base was created in its place"
    failed=1
fi

output=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$tessary" 2>&1)
expect_one_line "no display" $? "$output" "display"

printf "set_knowledge_base '%s'\n" "$work/good" | "$kelrun" > /dev/null 2>&1
output=$(QT_QPA_PLATFORM=offscreen "$tessary" --kb "$work/good" 2>&1)
status=$?
if [ $status -ne 0 ] || [ -n "$output" ]; then
    echo "FAIL good: status $status, output:"
    printf '%s\n' "$output"
    failed=1
fi
exit $failed
