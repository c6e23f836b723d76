"""The shortest time a Mass Deployment configure run of multicast cameras can take, from
the batch engine's own constants (read from src/batch, so that the floor follows them):

- the engine sets the cameras' addresses in waves of kWaveSize cameras (BatchEngine.cpp);
  the next wave starts only when every worker of the last one has ended;
- each worker ends with a pause of kSettleTime after its address change (SetIpWorker.cpp).

    floor = ceil(COUNT / kWaveSize) x kSettleTime

The engine sees a wave ended on a tick of its address phase, every kSlowPhaseMs from the
wave's start, so a wave usually lasts the first tick past the pause; its ticks are coarse
timers that may come a little early, so that is an estimate, not a floor:

    with ticks ~ ceil(COUNT / kWaveSize) x (kSettleTime // kSlowPhaseMs + 1) x kSlowPhaseMs

lumeris-cli batch configure first searches for kDefaultSearchSeconds (BatchCommand.cpp).
"""
import math
import os
import re

SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")


def source_constant(path, name):
    """The integer a constexpr of the source file sets: "name = N;" or "name{N};"."""
    with open(os.path.join(SOURCES, path), encoding="utf-8") as f:
        found = re.search(rf"\b{name}\s*(?:=\s*|\{{)(\d+)", f.read())
    if not found:
        raise SystemExit(f"batch_floor: {name} not found in src/{path}")
    return int(found.group(1))


def _waves(count):
    return math.ceil(count / source_constant("batch/BatchEngine.cpp", "kWaveSize"))


def configure_floor_ms(count):
    return _waves(count) * source_constant("batch/SetIpWorker.cpp", "kSettleTime")


def configure_with_ticks_ms(count):
    tick_ms = source_constant("batch/BatchEngine.cpp", "kSlowPhaseMs")
    settle_ms = source_constant("batch/SetIpWorker.cpp", "kSettleTime")
    return _waves(count) * (settle_ms // tick_ms + 1) * tick_ms


def cli_search_ms():
    return 1000 * source_constant("cli/BatchCommand.cpp", "kDefaultSearchSeconds")
