#!/bin/sh
# Starts the installed game from any folder: the game lies in ../libexec and its resources in
# ../share beside this launcher (followed through links to it).
prefix=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
WIG_RESOURCES=$prefix/share/catch_the_wig/Resources
export WIG_RESOURCES
exec "$prefix/libexec/catch_the_wig/catch_the_wig" "$@"
