#!/usr/bin/env python3
"""How often every process of a session wakes while it rests: the processes
that carry TAG in their environment (all of the session's, whoever their
parent), every thread, voluntary + nonvoluntary context switches over
SECONDS, as wake-ups a minute; the X server (XPID) apart. Processes started
meanwhile are caught by looking at the session's children ten times a
second. With --program, what runs under the job keeper (a fork of funhaven
that stays funhaven) is the program, counted apart from the session.
Usage: rest_wakeups.py TAG SECONDS XPID [--program] [--title TEXT]"""
import argparse
import os
import time

parser = argparse.ArgumentParser()
parser.add_argument("tag")
parser.add_argument("seconds", type=float)
parser.add_argument("xpid", type=int)
parser.add_argument("--program", action="store_true")
parser.add_argument("--title", default="at rest")
args = parser.parse_args()
marker = b"FUNHAVEN_REST_TAG=" + args.tag.encode()


def read(path, mode="r"):
    try:
        with open(path, mode) as f:
            return f.read()
    except OSError:
        return None


def tagged():
    found = set()
    for name in os.listdir("/proc"):
        if name.isdigit():
            env = read(f"/proc/{name}/environ", "rb")
            if env and marker in env.split(b"\0"):
                found.add(int(name))
    return found


def switches(pid):
    total = 0
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return None
    for task in tasks:
        for line in (read(f"/proc/{pid}/task/{task}/status") or "").splitlines():
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                total += int(line.split()[1])
    return total


def parent(pid):
    stat = read(f"/proc/{pid}/stat")
    return int(stat[stat.rindex(")") + 2:].split()[1]) if stat else 0


def label(pid):
    cmdline = (read(f"/proc/{pid}/cmdline", "rb") or b"").split(b"\0")
    words = [w.decode(errors="replace") for w in cmdline if w][:2]
    if words:
        words[0] = os.path.basename(words[0])
        if len(words) > 1 and words[0] in ("sh", "dash", "bash"):
            words[1] = os.path.basename(words[1])
        else:
            words = words[:1]
    return " ".join(words) or (read(f"/proc/{pid}/comm") or "?").strip()


def children(pids):
    found = set()
    for pid in pids:
        try:
            tasks = os.listdir(f"/proc/{pid}/task")
        except OSError:
            continue
        for task in tasks:
            found.update(int(c) for c in (read(f"/proc/{pid}/task/{task}/children") or "").split())
    return found


start = tagged()
before = {pid: switches(pid) for pid in start}
names = {pid: label(pid) for pid in start}
# funhaven's fork that waits for each program keeps its name.
for pid in start:
    if names[pid] == "funhaven" and names.get(parent(pid)) == "funhaven":
        names[pid] = "funhaven, the job keeper"
x0 = switches(args.xpid)
known = set(start)
started = set()
until = time.monotonic() + args.seconds
while True:
    left = until - time.monotonic()
    if left <= 0:
        break
    time.sleep(min(0.1, left))
    for pid in children(known) - known:
        known.add(pid)
        started.add(pid)
        names[pid] = label(pid)
end = tagged()
after = {pid: switches(pid) for pid in known | end}
x1 = switches(args.xpid)
for pid in end - known:
    started.add(pid)
    names.setdefault(pid, label(pid))

# The program: whatever descends from the keeper.
program = set()
if args.program:
    parents = {pid: parent(pid) for pid in end}
    keepers = {p for p in end if names.get(p) == "funhaven, the job keeper"}
    grew = True
    while grew:
        more = {p for p in end if parents[p] in keepers | program} - program
        grew = bool(more)
        program |= more

perMinute = 60 / args.seconds
rows = []
for pid in sorted(known | end):
    if pid in started:
        continue
    b, a = before.get(pid), after.get(pid)
    if b is None or a is None:
        rows.append((pid, names[pid], None))
    else:
        rows.append((pid, names[pid], (a - b) * perMinute))
print(f"{args.title + f', {args.seconds:g} s':<46} {'wake-ups/min':>12}")
session = 0.0
own = 0.0
for pid, name, rate in rows:
    mark = "  (the program)" if pid in program else ""
    shown = "ended" if rate is None else f"{rate:.1f}"
    print(f"  {name[:44]:<44} {shown:>12}{mark}")
    if rate is not None:
        if pid in program:
            own += rate
        else:
            session += rate
if started:
    kinds = {}
    for pid in started:
        kinds[names[pid]] = kinds.get(names[pid], 0) + 1
    for name, n in sorted(kinds.items()):
        print(f"  {'started meanwhile: ' + name[:25]:<44} {n * perMinute:12.1f} a minute")
print(f"  {'the session' + (' beside the program' if args.program else ''):<44} {session:12.1f}")
if args.program:
    print(f"  {'the program itself':<44} {own:12.1f}")
print(f"  {'processes started':<44} {len(started) * perMinute:12.1f} a minute")
if x0 is not None and x1 is not None:
    print(f"  {'the X server (apart)':<44} {(x1 - x0) * perMinute:12.1f}")
