"""check-screen.py DISPLAY PNG X Y WIDTH HEIGHT: saves the X screen and checks that the
page in the given rectangle is drawn: the dark skin or the plain page colours, not one
flat colour, and its corners masked off (the desktop shows through)."""
import sys
from PIL import ImageGrab, ImageStat

display, path = sys.argv[1], sys.argv[2]
x, y, width, height = (int(v) for v in sys.argv[3:7])
screen = ImageGrab.grab(xdisplay=display)
screen.save(path)
page = screen.crop((x, y, x + width, y + height)).convert("RGB")
colours = page.getcolors(maxcolors=1 << 16)
if colours is not None and len(colours) < 16:
    sys.exit(f"check-screen: the page has only {len(colours)} colours: not drawn")
mean = ImageStat.Stat(page).mean
if not all(8 <= channel <= 120 for channel in mean):
    sys.exit(f"check-screen: the page's mean colour {mean} is not the dark page look")
corner = screen.getpixel((x + 1, y + 1))
inside = page.getpixel((width // 2, 8))
if corner == inside:
    sys.exit("check-screen: the corner is drawn like the page: not rounded")
print(f"page drawn: mean colour {[round(c) for c in mean]}, corner {corner}")
