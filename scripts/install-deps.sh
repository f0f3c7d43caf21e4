#!/usr/bin/env bash
# Installs the project's Debian packages; skips what is present, safe to run twice.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -v '^\s*#' "$here/packages.txt" | sed '/^\s*$/d')
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Debian's nodejs comes without its package client, which the npm tools below need.
command -v npm >/dev/null || missing+=(npm)
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
    $sudo_cmd apt-get update -qq || true
    $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
# Tools only npm ships, pinned, in one prefix the build looks in (scripts/npm-tools.txt).
npm_prefix=/usr/local/lib/tessary-npm
mapfile -t npm_wanted < <(grep -v '^\s*#' "$here/npm-tools.txt" | sed '/^\s*$/d')
for p in "${npm_wanted[@]}"; do
    name=${p%@*} version=${p##*@}
    [ "$(node -p "require('$npm_prefix/node_modules/$name/package.json').version" 2>/dev/null)" = "$version" ] ||
        $sudo_cmd npm install --prefix "$npm_prefix" --no-audit --no-fund --omit=dev "$p"
done
