"""The shipped levels, one module per world of twelve (see tools/levelcheck/levels.py)."""
