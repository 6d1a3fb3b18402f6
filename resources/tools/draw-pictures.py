#!/usr/bin/env python3
"""Draws Refdexor's pictures (toolbar faces, the dialog texture, the icons) as XPM files.

The XPM files are the program's source pictures and are kept in the repository; run this
script again after changing a drawing:  python3 resources/tools/draw-pictures.py

The toolbar buttons show a picture from its top-left corner, cut to the button's face:
a 27 x 32 pixel button shows 25 x 30 pixels of its 40 x 40 picture (23 x 28 while
pressed) and its edges cover the outer pixels, so every drawing is centred in the part
that stays clear (CLEAR_PART), and the rest is the face's grey.
"""

import os

# The sixteen colours of the classic palette; one letter each.
PALETTE = {
    "K": "#000000", "R": "#800000", "G": "#008000", "Y": "#808000",
    "B": "#000080", "M": "#800080", "C": "#008080", "s": "#C0C0C0",
    "d": "#808080", "r": "#FF0000", "g": "#00FF00", "y": "#FFFF00",
    "b": "#0000FF", "m": "#FF00FF", "c": "#00FFFF", "W": "#FFFFFF",
    " ": "None",
}


class Canvas:
    def __init__(self, width, height, background="s", scale=1):
        self.width, self.height, self.scale = width, height, scale
        self.rows = [[background] * width for _ in range(height)]

    def pixel(self, x, y, c):
        s = self.scale
        for yy in range(y * s, y * s + s):
            for xx in range(x * s, x * s + s):
                if 0 <= xx < self.width and 0 <= yy < self.height:
                    self.rows[yy][xx] = c

    def fill(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.pixel(xx, yy, c)

    def box(self, x, y, w, h, outline, inside=None):
        """A filled rectangle with a one-pixel outline."""
        if inside:
            self.fill(x + 1, y + 1, w - 2, h - 2, inside)
        self.fill(x, y, w, 1, outline)
        self.fill(x, y + h - 1, w, 1, outline)
        self.fill(x, y, 1, h, outline)
        self.fill(x + w - 1, y, 1, h, outline)

    def hline(self, x0, x1, y, c):
        self.fill(min(x0, x1), y, abs(x1 - x0) + 1, 1, c)

    def vline(self, x, y0, y1, c):
        self.fill(x, min(y0, y1), 1, abs(y1 - y0) + 1, c)

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.pixel(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def art(self, x, y, rows):
        """Pixel art: one character a pixel; '.' leaves the pixel alone."""
        for dy, row in enumerate(rows):
            for dx, c in enumerate(row):
                if c != ".":
                    self.pixel(x + dx, y + dy, c)

    def xpm(self, name):
        used = sorted({c for row in self.rows for c in row})
        lines = ["/* XPM */", f"static const char *{name}[] = {{",
                 f'"{self.width} {self.height} {len(used)} 1",']
        lines += [f'"{c} c {PALETTE[c]}",' for c in used]
        lines += [f'"{"".join(row)}",' for row in self.rows]
        lines[-1] = lines[-1].rstrip(",")
        lines.append("};")
        return "\n".join(lines) + "\n"


# --- Common parts --------------------------------------------------------------------

def card(c, x, y, w=15, h=11):
    """An index card: white with a red top rule and blue lines, as references are kept."""
    c.box(x, y, w, h, "K", "W")
    c.hline(x + 2, x + w - 3, y + 3, "r")
    for ly in range(y + 5, y + h - 1, 2):
        c.hline(x + 2, x + w - 3, ly, "b")


def sparkle(c, x, y):
    """The yellow star of something new."""
    c.art(x, y, [
        "...K...",
        "..KyK..",
        "KKyyyKK",
        ".KyyyK.",
        "KKyyyKK",
        "..KyK..",
        "...K...",
    ])


def floppy(c, x, y):
    """A 3.5-inch disk, 16 x 16."""
    c.box(x, y, 16, 16, "K", "B")
    c.fill(x + 3, y + 1, 10, 5, "s")      # metal shutter
    c.fill(x + 9, y + 2, 2, 3, "B")
    c.fill(x + 3, y + 9, 10, 6, "W")      # label
    c.hline(x + 4, x + 11, y + 11, "b")
    c.hline(x + 4, x + 11, y + 13, "b")
    c.pixel(x + 15, y, "s")               # the cut corner
    c.pixel(x + 14, y, "K")
    c.pixel(x + 15, y + 1, "K")


def small_floppy(c, x, y):
    """A 10 x 10 disk for the corner of another picture."""
    c.box(x, y, 10, 10, "K", "B")
    c.fill(x + 2, y + 1, 6, 3, "s")
    c.fill(x + 6, y + 1, 1, 2, "B")
    c.fill(x + 2, y + 6, 6, 3, "W")


def open_folder(c, x, y):
    """A yellow folder, open, with a sheet in it; 20 x 16."""
    c.art(x, y, [
        ".KKKKK..............",
        "KyyyyyK.............",
        "KYYYYYYKKKKKKKKKKKK.",
        "KYYYYYYYYYYYYYYYYYK.",
        "KYYKKKKKKKKKKKKKYYK.",
        "KYYKWWWWWWWWWWWKYYK.",
        "KYYKWbbbbbbbbbWKYYK.",
        "KYYKWWWWWWWWWWWKYYK.",
        "KYYKKKKKKKKKKKKKKKKK",
        "KYKyyyyyyyyyyyyyyyK.",
        "KYKyyyyyyyyyyyyyyyK.",
        "KKyyyyyyyyyyyyyyyK..",
        "KKyyyyyyyyyyyyyyyK..",
        "KyyyyyyyyyyyyyyyK...",
        "KYYYYYYYYYYYYYYYK...",
        "KKKKKKKKKKKKKKKKK...",
    ])


def binder(c, x, y):
    """A red ring binder seen from the front, 16 x 21: the project's list of references."""
    c.box(x, y, 16, 21, "K", "R")
    c.fill(x + 1, y + 1, 3, 19, "M")      # spine
    for ry in (y + 3, y + 10, y + 17):
        c.hline(x + 2, x + 5, ry, "s")
        c.pixel(x + 6, ry, "K")
    c.box(x + 7, y + 4, 7, 6, "K", "W")   # label on the cover
    c.hline(x + 8, x + 12, y + 6, "b")
    c.hline(x + 8, x + 11, y + 8, "b")


def triangle_left(c, x, y, h=15):
    """A solid left-pointing triangle, h high, (h + 1) / 2 wide, dark outline."""
    half = h // 2
    for i in range(h):
        reach = half - abs(half - i)
        for dx in range(reach + 1):
            c.pixel(x + half - dx, y + i, "K" if dx == reach or i in (0, h - 1) else "b")
        c.pixel(x + half, y + i, "K")


def triangle_right(c, x, y, h=15):
    half = h // 2
    for i in range(h):
        reach = half - abs(half - i)
        for dx in range(reach + 1):
            c.pixel(x + dx, y + i, "K" if dx == reach or i in (0, h - 1) else "b")
        c.pixel(x, y + i, "K")


# --- The toolbar pictures --------------------------------------------------------------

def file_open(c):
    open_folder(c, 0, 0)


def file_save(c):
    floppy(c, 4, 6)


def printer(c):
    c.box(7, 2, 10, 8, "K", "W")                 # paper going in
    c.hline(9, 14, 5, "b")
    c.box(2, 9, 20, 10, "K", "s")                # body
    c.hline(3, 20, 10, "W")
    c.fill(3, 17, 18, 1, "d")
    c.fill(17, 12, 3, 2, "g")                    # power light
    c.box(5, 17, 14, 9, "K", "W")                # paper coming out
    for ly in (19, 21, 23):
        c.hline(7, 16, ly, "K")


def new_reference(c):
    card(c, 2, 9, 17, 14)
    sparkle(c, 14, 3)


def save_reference(c):
    card(c, 2, 4, 17, 13)
    small_floppy(c, 12, 15)


def outbox(c):
    card(c, 4, 4, 14, 10)
    c.art(14, 1, [                               # arrow out, up and to the right
        "..KKKKK",
        "...KggK",
        "..KgggK",
        ".KgggKK",
        "KgggK.K",
        ".KgK...",
        "..K....",
    ])
    c.art(1, 14, [                               # the tray
        "KK................KK",
        "KsK..............KsK",
        "KssKKKKKKKKKKKKKKssK",
        "KssssssssssssssssssK",
        "KWWWWWWWWWWWWWWWWWWK",
        "KCCCCCCCCCCCCCCCCCCK",
        "KCCCCCCCCCCCCCCCCCCK",
        "KKKKKKKKKKKKKKKKKKKK",
    ])


def new_project(c):
    binder(c, 3, 5)
    sparkle(c, 15, 2)


def open_project(c):
    # an open binder: two white pages between red covers, rings in the middle
    c.art(0, 0, [
        "KKKKKKKKKKKKKKKKKKKK",
        "KRWWWWWWWKKWWWWWWWRK",
        "KRWbbbbbWsKWbbbbbWRK",
        "KRWWWWWWWKsWWWWWWWRK",
        "KRWbbbbWWsKWbbbbWWRK",
        "KRWWWWWWWKsWWWWWWWRK",
        "KRWbbbbbWsKWbbbbbWRK",
        "KRWWWWWWWKsWWWWWWWRK",
        "KRWbbbWWWsKWbbbbbWRK",
        "KRWWWWWWWKsWWWWWWWRK",
        "KRWbbbbbWsKWbbbWWWRK",
        "KRWWWWWWWKsWWWWWWWRK",
        "KRWbbbbWWsKWbbbbWWRK",
        "KRWWWWWWWKKWWWWWWWRK",
        "KRRRRRRRRRRRRRRRRRRK",
        "KKKKKKKKKKKKKKKKKKKK",
    ])


def find(c):
    card(c, 1, 3, 16, 12)
    c.art(6, 8, [                                # magnifying glass
        "...KKKKK....",
        "..KcWcccK...",
        ".KcWccccdK..",
        "KcWcccccccK.",
        "KcccccccccK.",
        "KccccccccdK.",
        "KcccccccddK.",
        ".KccccdddK..",
        "..KddddddKK.",
        "...KKKKKKRRK",
        ".........KRRK",
        "..........KRRK",
        "...........KRRK",
        "............KRK",
        ".............K.",
    ])


def rdxview(c):
    c.box(1, 3, 20, 22, "K", "W")                # a window listing the references
    c.fill(2, 4, 18, 3, "B")
    c.fill(17, 5, 2, 1, "W")
    for i, ly in enumerate(range(9, 24, 3)):
        c.fill(3, ly, 4, 1, "K")                 # authors
        c.fill(8, ly, 11 - (i % 3) * 2, 1, "b")  # title
    c.fill(2, 14, 18, 3, "c")                    # the chosen line
    c.fill(3, 15, 4, 1, "K")
    c.fill(8, 15, 9, 1, "B")


def double_left(c):
    triangle_left(c, 0, 0, 17)
    triangle_left(c, 9, 0, 17)


def left(c):
    triangle_left(c, 0, 0, 17)


def right(c):
    triangle_right(c, 0, 0, 17)


def double_right(c):
    triangle_right(c, 0, 0, 17)
    triangle_right(c, 9, 0, 17)


TOOLBAR = [
    ("File1btn", 40, 40, file_open),
    ("File2btn", 40, 40, file_save),
    ("Printbtn", 40, 40, printer),
    ("NewRefBtn", 40, 40, new_reference),
    ("saverefbtn", 40, 40, save_reference),
    ("Outbox", 40, 40, outbox),
    ("newprojbtn", 40, 40, new_project),
    ("Openprojbtn", 40, 40, open_project),
    ("Findbtn", 40, 40, find),
    ("RdxviewBtn", 40, 40, rdxview),
    ("DblLeftBtn", 78, 32, double_left),
    ("Leftbtn", 60, 32, left),
    ("rightbtn", 60, 32, right),
    ("DblRightBtn", 78, 32, double_right),
]


# --- Texture and icons -------------------------------------------------------------------

def texture(c):
    # small raised studs: light from the top left, as on the buttons
    c.art(0, 0, [
        "Wsssssss",
        "sdssssss",
        "ssssssss",
        "ssssssss",
        "ssssWsss",
        "sssssdss",
        "ssssssss",
        "ssssssss",
    ])


def card_file(c):
    """The program's icon: a drawer of index cards, one lifted, with the R of Refdexor."""
    c.box(8, 9, 20, 7, "K", "W")                 # cards behind, in the drawer
    c.box(4, 1, 22, 17, "K", "W")                # the lifted card
    c.hline(6, 23, 3, "r")
    c.art(7, 5, [                                # R
        "BBBB.",
        "B...B",
        "B...B",
        "BBBB.",
        "B.B..",
        "B..B.",
        "B...B",
    ])
    for y in (6, 8, 10):
        c.hline(14, 23, y, "b")
    c.hline(14, 20, 12, "b")
    c.box(2, 15, 28, 14, "K", "R")               # the drawer
    c.hline(3, 28, 16, "r")
    c.box(11, 20, 10, 4, "K", "s")               # its handle
    c.hline(12, 19, 21, "W")
    c.hline(2, 29, 29, "K")
    c.hline(3, 29, 30, "d")


def bookcase(c):
    c.box(3, 1, 26, 30, "K", "R")                # the case
    c.fill(5, 3, 22, 12, "Y")                    # the two shelves' backs
    c.fill(5, 17, 22, 12, "Y")
    c.hline(4, 27, 15, "K")
    c.hline(4, 27, 16, "R")
    books = [  # x, width, top, colour
        (5, 3, 5, "b"), (8, 2, 4, "r"), (10, 3, 6, "G"), (13, 2, 4, "y"), (15, 3, 5, "B"),
        (18, 2, 7, "M"), (20, 3, 4, "C"), (23, 2, 6, "r"), (25, 2, 5, "g"),
    ]
    for shelf_top, shelf_bottom, shift in ((3, 14, 0), (17, 28, 3)):
        for i, (x, w, top, colour) in enumerate(books):
            colour = books[(i + shift) % len(books)][3]
            c.fill(x, shelf_top + top - 2, w, shelf_bottom - (shelf_top + top - 2) + 1, colour)
            c.vline(x, shelf_top + top - 2, shelf_bottom, "K")
            c.hline(x, x + w - 1, shelf_top + top - 2, "K")
            c.pixel(x + w // 2, shelf_bottom - 3, "W")   # label on the spine
        c.vline(27, shelf_top, shelf_bottom, "K")


def rdxview_icon(c):
    """The list window's icon: a window of one-line references, a scroll bar, one line chosen."""
    c.box(1, 2, 30, 27, "K", "W")                # the window
    c.fill(2, 3, 28, 4, "B")                     # its caption bar
    c.fill(25, 4, 3, 2, "s")
    c.fill(3, 4, 7, 2, "W")
    c.box(25, 7, 5, 21, "K", "s")                # the vertical scroll bar
    c.box(26, 12, 3, 5, "K", "W")                # its thumb
    for i, ly in enumerate(range(9, 27, 3)):
        c.fill(3, ly, 6, 1, "K")                 # authors
        c.fill(10, ly, 13 - (i % 3) * 3, 1, "b") # year and title
    c.fill(2, 14, 23, 3, "c")                    # the chosen line
    c.fill(3, 15, 6, 1, "K")
    c.fill(10, 15, 10, 1, "B")
    c.hline(2, 30, 29, "d")                      # shadow
    c.vline(31, 3, 29, "d")


# The part of each picture that stays clear of the button's edges, raised and pressed,
# on the toolbar's buttons (27 x 32, 36 x 27 and 51 x 27 pixels): left, top, right, bottom.
CLEAR_PART = {(40, 40): (2, 2, 21, 27), (60, 32): (2, 2, 31, 22), (78, 32): (2, 2, 46, 22)}


def toolbar_picture(name, w, h, draw):
    """Draws on a clear sheet, then centres the drawing in the part of the face that shows."""
    sheet = Canvas(64, 64, background=" ")
    draw(sheet)
    cells = [(x, y) for y, row in enumerate(sheet.rows) for x, c in enumerate(row) if c != " "]
    x0, y0 = min(x for x, _ in cells), min(y for _, y in cells)
    x1, y1 = max(x for x, _ in cells), max(y for _, y in cells)
    left, top, right, bottom = CLEAR_PART[(w, h)]
    if x1 - x0 > right - left or y1 - y0 > bottom - top:
        raise SystemExit(f"{name}: {x1 - x0 + 1} x {y1 - y0 + 1} does not fit its button")
    dx = left + ((right - left) - (x1 - x0) + 1) // 2 - x0
    dy = top + ((bottom - top) - (y1 - y0) + 1) // 2 - y0
    picture = Canvas(w, h)
    for x, y in cells:
        picture.pixel(x + dx, y + dy, sheet.rows[y][x])
    return picture


def write(path, canvas, name):
    with open(path, "w", encoding="ascii") as f:
        f.write(canvas.xpm(name))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    res = os.path.dirname(here)
    for name, w, h, draw in TOOLBAR:
        write(os.path.join(res, "bitmaps", name + ".xpm"), toolbar_picture(name, w, h, draw), name)
    c = Canvas(8, 8)
    texture(c)
    write(os.path.join(res, "bitmaps", "bitback.xpm"), c, "bitback")
    for name, draw in (("REFDEX", card_file), ("BOOKCASE", bookcase), ("rdxviewicon", rdxview_icon)):
        c = Canvas(32, 32, background=" ")
        draw(c)
        write(os.path.join(res, "icons", name + ".xpm"), c, name)
    c = Canvas(128, 128, background=" ", scale=4)
    card_file(c)
    write(os.path.join(res, "icons", "refdexor-128.xpm"), c, "refdexor_128")


if __name__ == "__main__":
    main()
