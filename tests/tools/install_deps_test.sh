#!/bin/sh
# tools/install-deps.sh waits while another package manager holds apt's
# locks, instead of failing at once: apt-get update is tried again until
# the lock is free, and apt-get install is told to wait for dpkg's lock.
# apt-get and sleep are stand-ins; nothing is installed.
# Usage: install_deps_test.sh SOURCE_DIR
set -u
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
mkdir -p "$work/tree/tools" "$work/bin"
cp "$src/tools/install-deps.sh" "$work/tree/tools/"
printf '[build]\nfunhaven-no-such-package\n' >"$work/tree/debian-packages.txt"
# An apt-get whose update finds the lists locked BUSY times, then works.
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$WORK/calls"
if [ "$1" = update ]; then
    n=$(grep -c '^apt-get update' "$WORK/calls")
    if [ "$n" -le "$BUSY" ]; then
        echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
        exit 100
    fi
fi
exit 0
STUB
printf '#!/bin/sh\n' >"$work/bin/sleep"
chmod +x "$work/bin/apt-get" "$work/bin/sleep"

run() { # BUSY: runs install-deps.sh with the stand-ins, as root would
    rm -f "$work/calls"
    WORK=$work BUSY=$1 PATH="$work/bin:$PATH" sh "$work/tree/tools/install-deps.sh" build >"$work/out" 2>&1
}
sudo_free() { [ "$(id -u)" = 0 ] || { echo "SKIP: not root (it would call sudo)"; exit 77; }; }
sudo_free

run 3 || { cat "$work/out"; fail "install-deps.sh gave up while the lock was busy 3 times"; }
grep -q 'waiting' "$work/out" || { cat "$work/out"; fail "install-deps.sh did not say it waits"; }
[ "$(grep -c '^apt-get update' "$work/calls")" = 4 ] || fail "apt-get update not tried again until free"
grep -q '^apt-get install .*-o DPkg::Lock::Timeout=[1-9].* funhaven-no-such-package' "$work/calls" ||
    { cat "$work/calls"; fail "apt-get install does not wait for dpkg's lock"; }

# A lock that stays busy ends it in the end, with apt's own status.
run 1000
rc=$?
[ "$rc" = 100 ] || { cat "$work/out"; fail "a lock busy for good: status $rc"; }
grep -q 'Could not get lock' "$work/out" || fail "a lock busy for good: apt's message not shown"
grep -q '^apt-get install' "$work/calls" && fail "installed although the lists never updated"
echo PASS
