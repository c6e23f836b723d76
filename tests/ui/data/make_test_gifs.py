#!/usr/bin/python3
# Writes the small GIFs of the picture player's tests (needs python3-pil):
#   three_frames.gif: 8x4 frames, all red, all green, all blue, shown 50, 30 and 100 ms
#                     (5, 3 and 10 hundredths); background index 3 of the global
#                     colour table, which holds red, green, blue and #405060.
#   one_frame.gif:    the red frame alone.
import os
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
PALETTE = [255, 0, 0, 0, 255, 0, 0, 0, 255, 0x40, 0x50, 0x60]


def frame(index):
    image = Image.new("P", (8, 4), index)
    image.putpalette(PALETTE)
    return image


frames = [frame(0), frame(1), frame(2)]
frames[0].save(os.path.join(HERE, "three_frames.gif"), save_all=True,
               append_images=frames[1:], duration=[50, 30, 100], loop=0,
               background=3, disposal=1, optimize=False)
frames[0].save(os.path.join(HERE, "one_frame.gif"), background=3, optimize=False)
