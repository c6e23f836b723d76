#!/usr/bin/python3
"""Draws the skin's GIF animations with PIL and writes them as .gif files and as a C++ source
that compiles them into the Setup library.

Usage: make-gifs.py OUTPUT_CPP GIF_FOLDER
"""
import io
import math
import pathlib
import sys

from PIL import Image, ImageDraw

# Drawn this many times larger, then reduced: antialiased edges.
SUPERSAMPLE = 4

PAGE = (0x1A, 0x22, 0x30)
PANEL_TOP = (0x27, 0x32, 0x41)
PANEL_BOTTOM = (0x1F, 0x28, 0x34)
BORDER = (0x33, 0x40, 0x4F)
TRACK = (0x0F, 0x14, 0x1B)
TICK = (0x3A, 0x47, 0x57)
GOLD = (0xD9, 0xA6, 0x00)
GOLD_LIGHT = (0xF0, 0xBC, 0x14)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def spread(total, count):
    """Splits total into count whole numbers that differ by at most one."""
    return [(total * (i + 1)) // count - (total * i) // count for i in range(count)]


def vertical_gradient(size, top, bottom):
    image = Image.new("RGB", size)
    draw = ImageDraw.Draw(image)
    for y in range(size[1]):
        draw.line([(0, y), (size[0], y)], fill=mix(top, bottom, y / max(1, size[1] - 1)))
    return image


def panel(size):
    """The raised panel of the progress window: gradient fill and a 1 px border."""
    image = vertical_gradient(size, PANEL_TOP, PANEL_BOTTOM)
    ImageDraw.Draw(image).rectangle([0, 0, size[0] - 1, size[1] - 1], outline=BORDER)
    return image


def flat(size):
    return Image.new("RGB", size, PAGE)


def spinner_frames(size, centre, radius, background, steps=12):
    """One turn of a spinner of `steps` ticks: the gold head moves one tick per frame and
    the ticks behind it fade back to grey."""
    frames = []
    for step in range(steps):
        big = background(size).resize((size[0] * SUPERSAMPLE, size[1] * SUPERSAMPLE))
        draw = ImageDraw.Draw(big)
        cx, cy, r = (v * SUPERSAMPLE for v in (*centre, radius))
        width = max(SUPERSAMPLE, round(r * 0.2))
        for tick in range(steps):
            behind = (step - tick) % steps
            colour = GOLD_LIGHT if behind == 0 else mix(GOLD, TICK, min(1.0, behind / (steps / 2)))
            angle = 2 * math.pi * tick / steps - math.pi / 2
            inner, outer = r * 0.5, r - width / 2
            start = (cx + inner * math.cos(angle), cy + inner * math.sin(angle))
            end = (cx + outer * math.cos(angle), cy + outer * math.sin(angle))
            draw.line([start, end], fill=colour, width=width)
            for x, y in (start, end):
                draw.ellipse([x - width / 2, y - width / 2, x + width / 2, y + width / 2], fill=colour)
        frames.append(big.resize(size, Image.LANCZOS))
    return frames


def strip_frames(size, steps, glow_width):
    """A gold highlight sweeping across a dark rounded track, from beyond its left end to
    beyond its right end."""
    w, h = size[0] * SUPERSAMPLE, size[1] * SUPERSAMPLE
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], radius=h // 2, fill=255)
    glow = glow_width * SUPERSAMPLE
    frames = []
    for step in range(steps):
        centre = -glow / 2 + (w + glow) * step / steps
        bar = Image.new("RGB", (w, h))
        draw = ImageDraw.Draw(bar)
        for x in range(w):
            distance = abs(x - centre) / (glow / 2)
            strength = math.cos(min(1.0, distance) * math.pi / 2) ** 2
            glowing = mix(GOLD, GOLD_LIGHT, strength ** 3)
            draw.line([(x, 0), (x, h)], fill=mix(TRACK, glowing, strength))
        big = Image.new("RGB", (w, h), PAGE)
        big.paste(bar, (0, 0), mask)
        frames.append(big.resize(size, Image.LANCZOS))
    return frames


def gif_bytes(frames, total_centiseconds):
    """The frames as a looping GIF that lasts total_centiseconds, with one palette for all."""
    sheet = Image.new("RGB", (frames[0].width, frames[0].height * len(frames)))
    for index, frame in enumerate(frames):
        sheet.paste(frame, (0, frame.height * index))
    palette = sheet.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    indexed = [frame.quantize(palette=palette, dither=Image.Dither.NONE) for frame in frames]
    out = io.BytesIO()
    # GIF stores delays in hundredths of a second, PIL takes milliseconds.
    durations = [cs * 10 for cs in spread(total_centiseconds, len(frames))]
    indexed[0].save(out, format="GIF", save_all=True, append_images=indexed[1:],
                    duration=durations, loop=0, disposal=1, optimize=False)
    return out.getvalue()


def animations():
    """id -> GIF bytes of every animation of the skin."""
    return {
        # The progress window: a spinner turning once a second on the left of the panel.
        5049: gif_bytes(spinner_frames((250, 65), (34, 32.5), 15, panel), 100),
        5050: gif_bytes(spinner_frames((32, 32), (16, 16), 13, flat), 100),
        10064: gif_bytes(spinner_frames((20, 20), (10, 10), 8.5, flat), 100),
        # The progress strip: one sweep in 1.5 s.
        10086: gif_bytes(strip_frames((212, 7), 18, 64), 150),
    }


def cpp_source(gifs):
    lines = ["// Generated by make-gifs.py: the skin's GIF animations. Do not edit.",
             '#include "GifTable.h"', "", "namespace setup {", "", "namespace {"]
    for gif_id, data in gifs.items():
        lines.append(f"const unsigned char gif{gif_id}[] = {{")
        for offset in range(0, len(data), 24):
            lines.append("    " + ",".join(str(b) for b in data[offset:offset + 24]) + ",")
        lines.append("};")
    lines += ["} // namespace", "", "std::span<const GifResource> gifResources()", "{",
              "    static const GifResource all[] = {"]
    lines += [f"        {{{gif_id}, gif{gif_id}, sizeof gif{gif_id}}}," for gif_id in gifs]
    lines += ["    };", "    return all;", "}", "", "} // namespace setup", ""]
    return "\n".join(lines)


def main():
    output_cpp, gif_folder = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    gifs = animations()
    gif_folder.mkdir(parents=True, exist_ok=True)
    for gif_id, data in gifs.items():
        (gif_folder / f"{gif_id}.gif").write_bytes(data)
    output_cpp.write_text(cpp_source(gifs))


if __name__ == "__main__":
    main()
