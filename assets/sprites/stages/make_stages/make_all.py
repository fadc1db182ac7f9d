"""Regenerates every stage (art, selection picture and template) and the skill backdrop."""
import os, runpy, sys
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
for stage in ("meadow", "rooftop", "orbital", "volcano", "canyon", "temple", "backdrop"):
    runpy.run_path(os.path.join(here, stage + ".py"))
