"""Shared by the scenario planners: runs a scenario with `sitework run` and returns its probe lines.

Each run writes the scenario to a temporary file of its own, so planners in several checkouts (or
several at once) never share one.
"""

import json
import os
import subprocess
import sys
import tempfile


def run_scenario(binary, scenario, exit_on_error=False):
    """The scenario's probe lines as parsed JSON objects (frame, time, values), in order.

    exit_on_error: a run that fails ends the planner with the program's error output.
    """
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(scenario, f)
    try:
        out = subprocess.run([binary, "run", f.name], capture_output=True, text=True)
    finally:
        os.remove(f.name)
    if exit_on_error and out.returncode:
        sys.exit(out.stderr)
    return [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
