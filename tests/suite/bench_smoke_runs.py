#!/usr/bin/env python3
"""Every benchmark folder gives the suite a smoke run labelled bench, so a
benchmark that breaks fails the suite. Usage: bench_smoke_runs.py CTEST BUILD SOURCE"""
import json
import os
import subprocess
import sys

ctest, build, source = sys.argv[1:4]
listing = subprocess.run([ctest, "--test-dir", build, "-N", "--show-only=json-v1"],
                         check=True, capture_output=True, text=True).stdout
covered = set()
for test in json.loads(listing)["tests"]:
    props = {p["name"]: p["value"] for p in test.get("properties", [])}
    if "bench" in props.get("LABELS", []):
        covered.add(os.path.realpath(props.get("WORKING_DIRECTORY", "")))
missing = [d for d in sorted(os.listdir(os.path.join(source, "bench")))
           if os.path.isfile(os.path.join(source, "bench", d, "CMakeLists.txt"))
           and os.path.realpath(os.path.join(build, "bench", d)) not in covered]
for d in missing:
    print(f"bench/{d} has no test labelled bench", file=sys.stderr)
sys.exit(1 if missing else 0)
