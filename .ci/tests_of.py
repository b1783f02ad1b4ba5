#!/usr/bin/env python3
"""Prints the ctest numbers of the tests that run the named test executables, as ctest -I takes
them ("0,0,0,N,N,..."): ctest filters by test name only, and the discovered names (Suite.Case)
do not say which executable holds them.
  .ci/tests_of.py BUILD_DIR EXECUTABLE..."""
import json
import os
import subprocess
import sys

build, names = sys.argv[1], set(sys.argv[2:])
listing = json.loads(subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True,
                                    capture_output=True, text=True).stdout)
numbers = [str(i + 1) for i, test in enumerate(listing["tests"])
           if os.path.basename(test.get("command", [""])[0]) in names]
if not numbers:
    sys.exit(f"no tests of {sorted(names)} in {build}")
print(",".join(["0", "0", "0"] + numbers))
