# shellcheck shell=bash
# Sourced by the build scripts from the top of the tree. With ccache installed, builds of the
# same sources share their objects when their folders lie at the same depth below their trees
# (build/<name>, and the copy that scripts/mutants.sh builds): paths are hashed relative to the
# build folder.
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
