#!/usr/bin/env bash
# Runs the given tests of a window test program with fontconfig seeing only one set of font folders,
# as on a machine that holds just those fonts, under the system's substitution rules. A folder that is missing or holds no font fails the run,
# and so does a filter that runs no test, so that a set never passes without being tried.
#   tests/fonts/font_set_test.sh CONFIG PROGRAM FILTER FOLDER...
set -u
config=${1:?usage: font_set_test.sh CONFIG PROGRAM FILTER FOLDER...}
program=$2
filter=$3
shift 3

cache=$(dirname "$config")/cache
mkdir -p "$cache"
{
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<fontconfig>'
    for folder in "$@"; do
        echo "  <dir>$folder</dir>"
    done
    echo "  <cachedir>$cache</cachedir>"
    # The system's rules, which stand one family in for another ("Arial" for "Nimbus Sans" or
    # "Liberation Sans"), then full hinting, as some desktops set it, which widens small text.
    echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
    echo '  <match target="font">'
    echo '    <edit name="hinting" mode="assign"><bool>true</bool></edit>'
    echo '    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>'
    echo '  </match>'
    echo '</fontconfig>'
} >"$config.tmp"
mv "$config.tmp" "$config"
export FONTCONFIG_FILE=$config

for folder in "$@"; do
    if [ ! -d "$folder" ]; then
        echo "FAILED: font folder $folder missing: install the font packages of tools/packages-test.txt" >&2
        exit 1
    fi
    if ! fc-list : file | grep -q "^$folder/"; then
        echo "FAILED: fontconfig finds no font in $folder" >&2
        exit 1
    fi
done

output=$(QT_QPA_PLATFORM=offscreen "$program" --gtest_filter="$filter" 2>&1)
status=$?
echo "$output"
if ! grep -Eq '^\[==========\] [1-9][0-9]* tests? from' <<<"$output"; then
    echo "FAILED: no test matches $filter" >&2
    exit 1
fi
exit $status
