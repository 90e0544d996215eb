"""How well a drawn text stands out from what is around it, as WCAG 2 measures contrast, read
from a screenshot's pixels through ImageMagick."""
import subprocess
from collections import Counter


def relative_luminance(rgb):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast_ratio(first, second):
    lighter, darker = sorted((relative_luminance(first), relative_luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def pixels(picture, box):
    """The (r, g, b) of every pixel of the box (left, top, width, height) of a picture."""
    left, top, width, height = box
    text = subprocess.run(["convert", f"{picture}[{width}x{height}+{left}+{top}]", "-depth", "8",
                           "txt:-"], capture_output=True, text=True, check=True).stdout
    found = []
    for line in text.splitlines()[1:]:
        colour = line.split("#", 1)[1][:6] if "#" in line else ""
        if len(colour) == 6:
            found.append(tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4)))
    return found


def text_on_background(picture, box):
    """(background, text, ratio) of a box holding a text: the background is the box's most
    common colour, the text the pixel that stands out from it most (a stroke's core)."""
    found = pixels(picture, box)
    background = Counter(found).most_common(1)[0][0]
    text = max(found, key=lambda pixel: contrast_ratio(pixel, background))
    return background, text, contrast_ratio(text, background)
