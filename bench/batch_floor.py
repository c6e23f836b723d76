"""The shortest time a Mass Deployment configure run of multicast cameras can take, from
the batch engine's own constants (read from src/batch, so that the floor follows them):

- the engine sets the cameras' addresses in waves of kWaveSize cameras (BatchEngine.cpp);
  the next wave starts only when every worker of the last one has ended;
- each worker ends with a pause of kSettleTime after its address change (SetIpWorker.cpp),
  so it takes more than that pause;
- the engine sees a wave ended on a tick of its address phase, every kSlowPhaseMs from the
  wave's start: a wave lasts at least the first tick past the pause;
- after the last wave, the engine waits for the cameras (a tick of kFastPhaseMs at least)
  and configures them (another such tick at least): the workers of both have no fixed
  pause.

    floor = ceil(COUNT / kWaveSize) x (kSettleTime // kSlowPhaseMs + 1) x kSlowPhaseMs
            + 2 x kFastPhaseMs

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


def configure_floor_ms(count):
    wave_size = source_constant("batch/BatchEngine.cpp", "kWaveSize")
    tick_ms = source_constant("batch/BatchEngine.cpp", "kSlowPhaseMs")
    fast_tick_ms = source_constant("batch/BatchEngine.cpp", "kFastPhaseMs")
    settle_ms = source_constant("batch/SetIpWorker.cpp", "kSettleTime")
    wave_ms = (settle_ms // tick_ms + 1) * tick_ms
    return math.ceil(count / wave_size) * wave_ms + 2 * fast_tick_ms


def cli_search_ms():
    return 1000 * source_constant("cli/BatchCommand.cpp", "kDefaultSearchSeconds")
