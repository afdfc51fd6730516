#!/usr/bin/env bash
# lint-package.sh DEB: lintian's checks as the project holds its package to
# them: errors, warnings and pedantic tags all fail, but for the tags the
# package's own overrides explain (data/debian/lintian-overrides).
# ./release and the PackageLintian test run it.
set -euo pipefail
# Root is told not to run lintian; the checks only read the package.
exec lintian --allow-root --fail-on error,warning,pedantic --pedantic "$@"
