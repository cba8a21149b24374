#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the README says about starting korvalis from a terminal holds for every login this
# machine makes: for each login PATH of /etc/login.defs (ENV_PATH for users, ENV_SUPATH
# for root) that lacks /usr/games, the README gives the full path, and it never says
# that /usr/games is on every user's PATH while one of them lacks it.
# Usage: readme-path.sh SOURCE_DIR
set -euo pipefail
readme=$1/README.md
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f /etc/login.defs ] || { echo "SKIP: no /etc/login.defs"; exit 0; }
# The README as one line, so that a sentence broken over lines is found whole.
text=$(tr '\n' ' ' <"$readme" | tr -s ' ')
for login in ENV_PATH:users ENV_SUPATH:root; do
  key=${login%%:*} who=${login#*:}
  path=$(sed -n "s/^$key[[:space:]]*PATH=//p" /etc/login.defs)
  [ -n "$path" ] || continue
  case ":$path:" in
    *:/usr/games:*) echo "$who: /usr/games is on the login PATH ($path)" ;;
    *)
      echo "$who: /usr/games is not on the login PATH ($path)"
      grep -qiF "on every user's \`PATH\`." <<<"$text" && fail "the README says /usr/games is on every user's PATH; $who's login PATH is $path"
      grep -qF '/usr/games/korvalis' <<<"$text" || fail "the README does not tell $who to type /usr/games/korvalis"
      ;;
  esac
done
echo PASS
