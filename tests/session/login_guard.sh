#!/bin/sh
# The login guard for a real child's account, run as PAM runs it (root,
# PAM_TYPE and PAM_USER): every file a login reads before the child's
# session is moved aside with its contents, links as links (never their
# targets), as the child and never as root; a grown-up's account, another
# PAM step and a missing home are left alone; and it always ends with 0.
# With "pam", the same through PAM itself: pamtester on a service that
# holds the installed profile's line, and a login it never fails.
# Needs root to make the accounts (skipped otherwise).
# Usage: login_guard.sh BUILD_DIR direct|pam
set -u
build=$1
mode=$2
guard=$build/session/login_guard/funhaven-login-guard
[ "$(id -u)" = 0 ] && command -v useradd >/dev/null || {
    echo "needs root and useradd to make a child's account: skipped"
    exit 77
}
if [ "$mode" = pam ]; then
    command -v pamtester >/dev/null || { echo "needs pamtester (debian-packages.txt, test section): skipped"; exit 77; }
    [ -d /etc/pam.d ] || { echo "no /etc/pam.d: skipped"; exit 77; }
fi
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
chmod 755 "$work"
kid=fhguard$$
grown=fhgrown$$
service=funhaven-guard-test$$
trap 'rm -f "/etc/pam.d/$service"; userdel "$kid" 2>/dev/null; userdel "$grown" 2>/dev/null; rm -rf "$work"' EXIT
useradd -M -d "$work/kid" "$kid" && useradd -M -d "$work/grown" "$grown" || fail "the accounts could not be made"
# A child is an account with a shelf in the children's shelves folder.
mkdir -p "$work/shelves/$kid"
aside=login-files-put-aside

# Every login file, each holding its own name (a folder: a file inside).
files='.profile .bash_profile .bash_login .bashrc .bash_logout .zshenv .zprofile .zshrc .zlogin .zlogout
.login .logout .cshrc .tcshrc .kshrc .mkshrc .config/fish/config.fish
.xprofile .xsessionrc .xsession .Xsession .xinitrc .xserverrc .xinputrc .Xclients .gnomerc .Xresources .Xmodmap
.xmodmaprc .Xkbmap .pam_environment .config/environment.d/50-kid.conf
.config/systemd/user/default.target.wants/kid.service .local/share/systemd/user/kid.service'
# What the child keeps where it is.
kept='.config/funhaven-notes.txt .config/systemd.txt .local/share/drawing.png Documents/story.txt'
home() { # a fresh home of ACCOUNT's at DIR, with every login file and what it keeps
    rm -rf "$2"
    for f in $files $kept; do
        mkdir -p "$2/$(dirname "$f")" && echo "$f" >"$2/$f"
    done
    chown -R "$1:" "$2"
}
# The guard as pam_exec starts it, on the test's shelves folder.
guard() { # PAM_TYPE ACCOUNT
    env -i PAM_TYPE="$1" PAM_USER="$2" "$guard" --shelves "$work/shelves" >"$work/out" 2>&1 ||
        fail "the guard ended with $? for '$2' ($1): $(cat "$work/out")"
}
# The one folder of this login's files.
stamped() {
    set -- "$work/kid/$aside"/*
    [ $# = 1 ] && [ -d "$1" ] || fail "not one folder in ~/$aside: $*"
    echo "$1"
}

untouched() { # ACCOUNT HOME WHY: every file still where it was, no folder made
    for f in $files $kept; do
        [ "$(cat "$2/$f" 2>/dev/null)" = "$f" ] || fail "$f of $1 was moved ($3)"
    done
    [ ! -e "$2/$aside" ] || fail "$3 made ~/$aside"
}

if [ "$mode" = pam ]; then
    # The line of the installed profile, with the guard of this tree.
    DESTDIR=$work/root cmake --install "$build" --prefix /usr/local >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "cmake --install failed"; }
    profile=$work/root/usr/local/share/pam-configs/funhaven
    line=$(awk '/^Session:/ { on = 1; next } /^[^ \t]/ { on = 0 } on' "$profile" | sed 's/^[ \t]*//')
    case $line in
    "optional	pam_exec.so "*" /usr/local/libexec/funhaven/funhaven-login-guard") ;;
    *) fail "the profile's session line is: $line" ;;
    esac
    {
        echo "auth required pam_permit.so"
        echo "account required pam_permit.so"
        echo "session $line --shelves $work/shelves" | sed "s|/usr/local/libexec|$work/root/usr/local/libexec|"
        echo "session required pam_permit.so"
    } >"/etc/pam.d/$service"
    home "$kid" "$work/kid"
    home "$grown" "$work/grown"
    pamtester "$service" "$kid" open_session close_session >"$work/pam.out" 2>&1 ||
        fail "the child's session did not open: $(cat "$work/pam.out")"
    folder=$(stamped)
    for f in $files; do
        [ ! -e "$work/kid/$f" ] || fail "~/$f is still there after a login through PAM"
    done
    [ "$(cat "$folder/.profile")" = .profile ] || fail "~/.profile is not in $folder"
    pamtester "$service" "$grown" open_session >"$work/pam.out" 2>&1 || fail "a grown-up's session did not open"
    untouched "$grown" "$work/grown" "a grown-up's login through PAM"
    # A child whose home is gone still logs in.
    rm -rf "$work/kid"
    pamtester "$service" "$kid" open_session >"$work/pam.out" 2>&1 ||
        fail "the login of a child without a home failed: $(cat "$work/pam.out")"
    echo PASS
    exit 0
fi

# A child's login: each file moved, with its contents, into one folder,
# the child's own; the rest kept; a line for each.
home "$kid" "$work/kid"
guard open_session "$kid"
folder=$(stamped)
for f in $files; do
    [ ! -e "$work/kid/$f" ] && [ ! -L "$work/kid/$f" ] || fail "~/$f is still there"
    [ "$(cat "$folder/$f" 2>/dev/null)" = "$f" ] || fail "~/$f is not in $folder with its contents"
done
# A folder of them goes whole (its first part under the home is what moved).
for f in .config/fish .config/environment.d .config/systemd .local/share/systemd/user; do
    grep -q "~$kid/$f put aside as ~$kid/$aside/${folder##*/}/$f\$" "$work/out" || fail "no line for ~/$f: $(cat "$work/out")"
done
grep -q "~$kid/.profile put aside as" "$work/out" || fail "no line for ~/.profile: $(cat "$work/out")"
for f in $kept; do
    [ "$(cat "$work/kid/$f" 2>/dev/null)" = "$f" ] || fail "~/$f was moved"
done
[ "$(find "$work/kid" ! -user "$kid" | head -n1)" = "" ] || fail "files the child does not own: $(find "$work/kid" ! -user "$kid")"
[ "$(stat -c %a "$work/kid/$aside")" = 700 ] || fail "~/$aside is $(stat -c %a "$work/kid/$aside")"

# A second login keeps the files of the first.
echo again >"$work/kid/.profile" && chown "$kid:" "$work/kid/.profile"
guard open_session "$kid"
[ "$(cat "$folder/.profile")" = .profile ] || fail "the second login lost the first one's ~/.profile"
[ "$(cat "$work/kid/$aside"/*/.profile | sort | tr '\n' ' ')" = ".profile again " ] ||
    fail "the second login's ~/.profile was not kept: $(ls "$work/kid/$aside")"

# Cases, one home each. Each line: the case, what the child's home holds
# (a command run in it as the child), what must hold after the login (run
# in it as root: $aside/* is this login's folder).
# Root's own file: /etc/shadow itself changes whenever another test makes an account.
echo secret >"$work/roots" && chmod 600 "$work/roots"
rootsWas=$(stat -c '%i %s %Y %U:%G %a' "$work/roots")
mkdir "$work/elsewhere"
echo 'PATH=/tmp' >"$work/elsewhere/x.conf"
chown -R "$kid:" "$work/elsewhere"
while IFS='|' read -r name make check; do
    [ -n "$name" ] || continue
    rm -rf "$work/kid"
    mkdir "$work/kid" && chown "$kid:" "$work/kid"
    (cd "$work/kid" && runuser -u "$kid" -- sh -c "$make") || fail "$name: the home could not be made"
    guard open_session "$kid"
    (cd "$work/kid" && sh -c "$check") || fail "$name: $(ls -lAR "$work/kid"; cat "$work/out")"
done <<EOF
a link to a file of root's goes as the link|ln -s $work/roots .profile|[ ! -L .profile ] && [ "\$(readlink $aside/*/.profile)" = $work/roots ]
a folder of that name goes whole|mkdir .profile && echo x >.profile/inside|[ "\$(cat $aside/*/.profile/inside)" = x ] && [ ! -e .profile ]
a fifo goes too: it would hold the login|mkfifo .xsessionrc|[ -p $aside/*/.xsessionrc ] && [ ! -e .xsessionrc ]
a link on the way goes itself, not what it leads to|ln -s $work/elsewhere .config && mkdir -p .config/environment.d|[ -L $aside/*/.config ] && [ ! -e .config ] && [ -f $work/elsewhere/x.conf ]
a link of the folder's own name leads nowhere|ln -s /etc $aside && echo x >.profile|[ -L $aside ] && [ "\$(cat .profile.put-aside-*)" = x ] && [ ! -e .profile ] && [ ! -e /etc/.profile.put-aside-* ]
nothing to move makes no folder|echo x >notes.txt|[ ! -e $aside ] && [ ! -s $work/out ]
EOF
[ "$(stat -c '%i %s %Y %U:%G %a' "$work/roots")" = "$rootsWas" ] && [ "$(cat "$work/roots")" = secret ] ||
    fail "root's file behind the link changed"

# The work is the child's own: in a home the child cannot write, root
# could have moved the files, the child cannot.
home "$kid" "$work/kid"
chown root: "$work/kid"
guard open_session "$kid"
grep -q "~$kid/.profile could not be put aside: Permission denied" "$work/out" || fail "no line for a home the child cannot write: $(cat "$work/out")"
[ -f "$work/kid/.profile" ] && [ ! -e "$work/kid/$aside" ] || fail "the guard moved what the child could not"

# What it leaves alone, each with every login file in place.
home "$grown" "$work/grown"
guard open_session "$grown"
untouched "$grown" "$work/grown" "a grown-up's login"
[ ! -s "$work/out" ] || fail "a grown-up's login said: $(cat "$work/out")"
home "$kid" "$work/kid"
for type in close_session open_session_ auth ""; do
    guard "$type" "$kid"
    untouched "$kid" "$work/kid" "PAM_TYPE '$type'"
done
for user in "" root nobody-such-$$ "../$kid" ".."; do
    guard open_session "$user"
done
ln -s "$work/shelves/$kid" "$work/shelves/root"
guard open_session root
[ ! -e /root/$aside ] || fail "root's login files were put aside"
rm -rf "$work/kid"
guard open_session "$kid"
grep -q "home $work/kid cannot be opened: No such file or directory" "$work/out" || fail "no line for a missing home: $(cat "$work/out")"
[ ! -e "$work/kid" ] || fail "a home was made"
echo PASS
