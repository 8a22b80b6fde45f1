#!/usr/bin/python3
"""Draws the demo magazine: the cover and spreads as printed worksheets (1440x900, 100 px per
world unit), the detail pictures of the four page zones, the area overlay texture, the
magazine's buttons, and the page-area files whose rectangles match the drawn exercises.

Usage: magazine.py OUTPUT_CONTENT_DIR
Needs python3-pil, fonts-noto-core and fonts-noto-color-emoji. Output is deterministic."""

import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

NOTO = "/usr/share/fonts/truetype/noto/"
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
W, H = 1440, 900
PAGE_W = W // 2
INK = (43, 45, 66)
SOFT_INK = (96, 104, 130)

# Each spread: its pages, and per page a title, a colour and two exercise boxes (top, bottom).
# An exercise box: its instruction, its drawing and, for the page-area file, its kind
# (0 an exercise, 1 a detail picture) and the intro pictures of the exercise.
SPREADS = [
    {"pages": [2, 3], "chapter": "Capitolul 1 · Litere și sunete", "sheets": {
        2: {"title": "Fișa 2", "topic": "Sunetul de la început", "color": (230, 57, 70), "boxes": [
            {"text": "1. Care este prima literă? Încercuiește litera potrivită.",
             "draw": ("letters", [("🍎", "M  P  S"), ("🐱", "P  C  L"), ("🏠", "C  A  T")]),
             "type": 0, "intro": ("Fisa2Game1_1", "Fisa2Game1_2")},
            {"text": "2. Numără silabele. Colorează un cerc pentru fiecare silabă.",
             "draw": ("circles", [("🦋", "flu-tu-re"), ("🍓", "căp-șu-nă"), ("☀️", "soa-re")]),
             "type": 0, "intro": ("Fisa2Game2_1", "Fisa2Game2_2")}]},
        3: {"title": "Fișa 3", "topic": "Culori și propoziții", "color": (42, 157, 143), "boxes": [
            {"text": "3. Alege culoarea potrivită pentru fiecare desen.",
             "draw": ("colors", [("🍋", (255, 214, 10)), ("🐸", (76, 175, 80)), ("🍒", (214, 40, 40))]),
             "type": 0, "intro": ("Fisa3Game3_1", "Fisa3Game3_2")},
            {"text": "4. Adevărat sau fals? Bifează A sau F.",
             "draw": ("truefalse", ["Peștele zboară pe cer.", "Ursul are blană.", "Iarna ninge."]),
             "type": 0, "intro": ("Fisa3Game4_1", "Fisa3Game4_2")}]}}},
    {"pages": [4, 5], "chapter": "Capitolul 2 · Cuvinte și silabe", "sheets": {
        4: {"title": "Fișa 4", "topic": "Imagini și cuvinte", "color": (244, 162, 89), "boxes": [
            {"text": "1. Alege, dintre cele trei, imaginea cuvântului.",
             "draw": ("choose", ("MINGE", ["🐶", "⚽", "🍐"])),
             "type": 0, "intro": ("Fisa4Game1_1", "Fisa4Game1_2")},
            {"text": "2. Bifează imaginea potrivită cuvântului.",
             "draw": ("choose", ("FLOARE", ["🌼", "🚗"])),
             "type": 0, "intro": ("Fisa4Game2_1", "Fisa4Game2_2")}]},
        5: {"title": "Fișa 5", "topic": "Litere și silabe în cuvinte", "color": (69, 123, 157), "boxes": [
            {"text": "3. Găsește litera A în cuvânt și încercuiește-o.",
             "draw": ("word", ("B A R C Ă", "⛵")),
             "type": 0, "intro": ("Fisa5Game3_1", "Fisa5Game3_2")},
            {"text": "4. Găsește silaba MA în cuvânt.",
             "draw": ("word", ("MA - RE", "🌊")),
             "type": 0, "intro": ("Fisa5Game4_1", "Fisa5Game4_2")}]}}},
    {"pages": [6, 7], "chapter": "Capitolul 3 · Privește și descoperă", "sheets": {
        6: {"title": "Fișa 6", "topic": "Anotimpurile (I)", "color": (106, 153, 78), "boxes": [
            {"text": "1. Primăvara: ce flori vezi în grădină?",
             "draw": ("scene", ("🌷🌸🐝🌼", (226, 247, 214))), "type": 1},
            {"text": "2. Vara: ce facem la mare?",
             "draw": ("scene", ("☀️🏖️🐚⛱️", (255, 240, 196))), "type": 1}]},
        7: {"title": "Fișa 7", "topic": "Anotimpurile (II)", "color": (188, 108, 37), "boxes": [
            {"text": "3. Toamna: ce culori au frunzele?",
             "draw": ("scene", ("🍂🍁🍄🌰", (255, 228, 200))), "type": 1},
            {"text": "4. Iarna: ce construim din zăpadă?",
             "draw": ("scene", ("⛄❄️🛷🧤", (222, 238, 252))), "type": 1}]}}},
]

# Boxes of a page, in picture pixels relative to the page's left edge: (x0, y0, x1, y1).
BOXES = [(40, 150, 680, 500), (40, 530, 680, 860)]
# The clickable part of a box: below its instruction line.
AREA_TOP_INSET = 58


def font(name, size):
    return ImageFont.truetype(NOTO + name, size)


_emoji_cache = {}


def emoji(char, size):
    key = (char, size)
    if key not in _emoji_cache:
        face = ImageFont.truetype(EMOJI_FONT, 109)
        canvas = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
        ImageDraw.Draw(canvas).text((80, 80), char, font=face, embedded_color=True, anchor="mm")
        box = canvas.getbbox() or (0, 0, 160, 160)
        _emoji_cache[key] = canvas.crop(box).resize((size, size), Image.LANCZOS)
    return _emoji_cache[key]


def paste_emoji(img, char, center, size):
    e = emoji(char, size)
    img.alpha_composite(e, (int(center[0] - size / 2), int(center[1] - size / 2)))


def paper(img, x0, x1, tint=(255, 253, 244)):
    d = ImageDraw.Draw(img)
    d.rectangle((x0, 0, x1, H), fill=tint + (255,))


def draw_box_content(img, d, box, draw):
    x0, y0, x1, y1 = box
    kind, data = draw
    top = y0 + AREA_TOP_INSET
    width = x1 - x0
    if kind in ("letters", "circles", "colors"):
        n = len(data)
        for i, item in enumerate(data):
            cx = x0 + width * (i + 0.5) / n
            paste_emoji(img, item[0], (cx, top + 90), 120)
            if kind == "letters":
                d.text((cx, top + 200), item[1], font=font("NotoSans-Bold.ttf", 38), fill=INK, anchor="mm")
            elif kind == "circles":
                for k in range(4):
                    cxk = cx - 66 + k * 44
                    d.ellipse((cxk - 16, top + 184, cxk + 16, top + 216), outline=INK, width=3)
                d.text((cx, top + 248), item[1], font=font("NotoSans-Italic.ttf", 26), fill=SOFT_INK, anchor="mm")
            else:
                for k, colour in enumerate([(255, 214, 10), (76, 175, 80), (214, 40, 40)]):
                    cxk = cx - 50 + k * 50
                    d.rounded_rectangle((cxk - 14, top + 180, cxk + 14, top + 250), 8, fill=colour, outline=INK, width=2)
    elif kind == "truefalse":
        f = font("NotoSans-Regular.ttf", 32)
        for i, sentence in enumerate(data):
            y = top + 40 + i * 80
            d.text((x0 + 30, y), sentence, font=f, fill=INK, anchor="lm")
            for k, label in enumerate(["A", "F"]):
                bx = x1 - 130 + k * 60
                d.rounded_rectangle((bx - 22, y - 22, bx + 22, y + 22), 6, outline=INK, width=3)
                d.text((bx, y), label, font=font("NotoSans-Bold.ttf", 26), fill=SOFT_INK, anchor="mm")
    elif kind == "choose":
        word, pictures = data
        d.text((x0 + 40, top + 120), word, font=font("NotoSans-Bold.ttf", 54), fill=INK, anchor="lm")
        for i, pic in enumerate(pictures):
            cx = x0 + 330 + i * 120
            paste_emoji(img, pic, (cx, top + 110), 96)
            d.rounded_rectangle((cx - 18, top + 186, cx + 18, top + 222), 5, outline=INK, width=3)
    elif kind == "word":
        word, pic = data
        paste_emoji(img, pic, (x0 + 110, top + 120), 130)
        d.text((x0 + 400, top + 120), word, font=font("NotoSans-Bold.ttf", 50), fill=INK, anchor="mm")
        d.line((x0 + 230, top + 180, x1 - 40, top + 180), fill=(185, 211, 238), width=3)
        d.line((x0 + 230, top + 230, x1 - 40, top + 230), fill=(185, 211, 238), width=3)
    elif kind == "scene":
        pictures, sky = data
        d.rounded_rectangle((x0 + 20, top + 6, x1 - 20, y1 - 18), 18, fill=sky)
        chars = [c for c in pictures if c not in "\ufe0f"]
        for i, pic in enumerate(chars):
            cx = x0 + 20 + (width - 40) * (i + 0.5) / len(chars)
            paste_emoji(img, pic, (cx, top + 120 + (i % 2) * 40), 110)


def draw_page(img, page_x, number, sheet):
    d = ImageDraw.Draw(img)
    colour = sheet["color"]
    # header band with the sheet title and its topic
    d.rounded_rectangle((page_x + 40, 36, page_x + 250, 112), 18, fill=colour)
    d.text((page_x + 145, 74), sheet["title"], font=font("NotoSans-Bold.ttf", 42), fill="white", anchor="mm")
    d.text((page_x + 275, 74), sheet["topic"], font=font("NotoSans-Bold.ttf", 34), fill=INK, anchor="lm")
    d.line((page_x + 40, 128, page_x + 680, 128), fill=colour, width=4)
    for box, content in zip(BOXES, sheet["boxes"]):
        x0, y0, x1, y1 = box
        rect = (page_x + x0, y0, page_x + x1, y1)
        d.rounded_rectangle(rect, 22, fill=(255, 255, 255), outline=colour + (255,), width=4)
        d.text((rect[0] + 24, y0 + 30), content["text"], font=font("NotoSans-Bold.ttf", 22), fill=INK, anchor="lm")
        draw_box_content(img, d, rect, content["draw"])
    # page number at the outer corner
    outer = page_x + 40 if number % 2 == 0 else page_x + PAGE_W - 40
    d.text((outer, H - 22), str(number), font=font("NotoSans-Bold.ttf", 24), fill=SOFT_INK, anchor="mm")


def spread_picture(spread):
    img = Image.new("RGBA", (W, H))
    paper(img, 0, PAGE_W - 1)
    paper(img, PAGE_W, W)
    d = ImageDraw.Draw(img)
    # the fold: a soft shadow on both sides of the middle
    for i in range(28):
        shade = int(60 * (1 - i / 28) ** 2)
        d.line((PAGE_W - 1 - i, 0, PAGE_W - 1 - i, H), fill=(0, 0, 0, shade))
        d.line((PAGE_W + i, 0, PAGE_W + i, H), fill=(0, 0, 0, shade))
    base = Image.new("RGBA", (W, H), (255, 253, 244, 255))
    paper(base, 0, W)
    overlay = img
    img = Image.alpha_composite(base, overlay)
    for i, number in enumerate(spread["pages"]):
        draw_page(img, i * PAGE_W, number, spread["sheets"][number])
    d = ImageDraw.Draw(img)
    d.text((PAGE_W // 2, H - 22), spread["chapter"], font=font("NotoSans-Italic.ttf", 20), fill=SOFT_INK, anchor="mm")
    return img


def cover_picture():
    img = Image.new("RGBA", (W, H), (255, 255, 255, 255))
    d = ImageDraw.Draw(img)
    # back cover
    d.rectangle((0, 0, PAGE_W, H), fill=(241, 250, 238))
    d.text((PAGE_W // 2, 380), "Fișe de lucru pentru", font=font("NotoSans-Regular.ttf", 34), fill=SOFT_INK, anchor="mm")
    d.text((PAGE_W // 2, 430), "litere, silabe, cuvinte și culori", font=font("NotoSans-Regular.ttf", 34),
           fill=SOFT_INK, anchor="mm")
    for i in range(30):
        x = 250 + i * 7
        d.rectangle((x, 720, x + (3 if i % 3 else 5), 800), fill=INK)
    d.text((PAGE_W // 2, 830), "Editura Caiet · 2024", font=font("NotoSans-Regular.ttf", 22), fill=SOFT_INK, anchor="mm")
    # front cover
    d.rectangle((PAGE_W, 0, W, H), fill=(29, 53, 87))
    d.rounded_rectangle((PAGE_W + 50, 50, W - 50, H - 50), 36, outline=(255, 209, 102), width=6)
    d.text((PAGE_W + 360, 170), "Caiet de lucru", font=font("NotoSans-Bold.ttf", 76), fill="white", anchor="mm")
    d.text((PAGE_W + 360, 250), "Fișe pentru clasa I", font=font("NotoSans-Regular.ttf", 40), fill=(255, 209, 102),
           anchor="mm")
    for i, pic in enumerate(["📚", "✏️", "🌈", "🍎"]):
        paste_emoji(img, pic, (PAGE_W + 165 + i * 130, 470 + (i % 2) * 40), 120)
    d.rounded_rectangle((PAGE_W + 240, 680, PAGE_W + 480, 750), 35, fill=(230, 57, 70))
    d.text((PAGE_W + 360, 715), "Revista nr. 1", font=font("NotoSans-Bold.ttf", 30), fill="white", anchor="mm")
    shadow = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    sd = ImageDraw.Draw(shadow)
    for i in range(24):
        sd.line((PAGE_W + i, 0, PAGE_W + i, H), fill=(0, 0, 0, int(90 * (1 - i / 24) ** 2)))
    return Image.alpha_composite(img, shadow)


def zone_crop(img, page_index, zone):
    """Detail k of a page: the quarter of the page holding box k, enlarged."""
    x0 = page_index * PAGE_W
    y0 = 0 if zone == 0 else 450
    crop = img.crop((x0, y0 + (100 if zone == 0 else 50), x0 + PAGE_W, y0 + (100 if zone == 0 else 50) + 430))
    detail = crop.resize((1152, int(1152 * 430 / PAGE_W)), Image.LANCZOS)
    framed = Image.new("RGBA", (1184, detail.height + 32), (255, 255, 255, 255))
    framed.alpha_composite(detail, (16, 16))
    return framed


def world_rect(page_index, box):
    x0, y0, x1, y1 = box
    x0 += page_index * PAGE_W + 16
    x1 += page_index * PAGE_W - 16
    y0 += AREA_TOP_INSET
    y1 -= 12
    return {"x": round(((x0 + x1) / 2 - W / 2) / 100, 3), "y": round((H / 2 - (y0 + y1) / 2) / 100, 3),
            "width": round((x1 - x0) / 100, 3), "height": round((y1 - y0) / 100, 3)}


def button(path, size, label, fill, text_fill="white", radius=None, font_size=34):
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    r = radius if radius is not None else min(size) // 2
    d.rounded_rectangle((4, 8, size[0] - 4, size[1] - 2), r, fill=(0, 0, 0, 60))
    d.rounded_rectangle((2, 2, size[0] - 6, size[1] - 8), r, fill=fill)
    d.text(((size[0] - 4) / 2, (size[1] - 10) / 2), label, font=font("NotoSans-Bold.ttf", font_size), fill=text_fill,
           anchor="mm")
    save(img, path)


def arrow(path, direction, double=False, size=150, fill=(230, 57, 70)):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((4, 10, size - 4, size - 2), fill=(0, 0, 0, 60))
    d.ellipse((2, 2, size - 6, size - 10), fill=fill)
    c = (size - 8) / 2
    s = size * 0.2
    offsets = [-s * 0.45, s * 0.45] if double else [0]
    for o in offsets:
        pts = [(c - s * 0.5 + o, c - s), (c + s * 0.6 + o, c), (c - s * 0.5 + o, c + s)]
        if direction < 0:
            pts = [(size - 8 - x, y) for x, y in pts]
        d.polygon(pts, fill="white")
    save(img, path)


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if path.endswith(".jpg"):
        img.convert("RGB").save(path, quality=90, optimize=True)
    else:
        img.save(path, optimize=True)


def main(out):
    pages = os.path.join(out, "Magazine", "Pages")
    details = os.path.join(out, "Magazine", "Details")
    areas = os.path.join(out, "GameJSONData")
    os.makedirs(areas, exist_ok=True)

    save(cover_picture(), os.path.join(pages, "0.jpg"))
    with open(os.path.join(areas, "Page0.json"), "w", encoding="utf-8") as f:
        json.dump({"areaDefinitions": []}, f, indent=2)

    for spread in SPREADS:
        img = spread_picture(spread)
        name = "-".join(str(p) for p in spread["pages"])
        save(img, os.path.join(pages, name + ".jpg"))
        definitions = []
        for page_index, number in enumerate(spread["pages"]):
            sheet = spread["sheets"][number]
            for zone, (box, content) in enumerate(zip(BOXES, sheet["boxes"])):
                detail = zone_crop(img, page_index, zone)
                save(detail, os.path.join(details, "%d_%d.jpg" % (number, zone + 1)))
                entry = {"area": world_rect(page_index, box), "type": content["type"], "side": page_index,
                         "leftImage": "", "rightImage": ""}
                if content["type"] == 0:
                    entry["leftImage"], entry["rightImage"] = content["intro"]
                else:
                    # an image area opens the picture named page + "_" + its number on the spread
                    index = len(definitions) + 1
                    if index != zone + 1:
                        save(detail, os.path.join(details, "%d_%d.jpg" % (number, index)))
                definitions.append(entry)
        with open(os.path.join(areas, "Page%d.json" % spread["pages"][0]), "w", encoding="utf-8") as f:
            json.dump({"areaDefinitions": definitions}, f, indent=2, ensure_ascii=False)

    # the area overlay: white, as large as a whole spread
    save(Image.new("RGBA", (W, H), (255, 255, 255, 255)), os.path.join(out, "Draw", "rect.png"))

    ui = os.path.join(out, "Sprites", "Magazine")
    arrow(os.path.join(ui, "Next.png"), 1)
    arrow(os.path.join(ui, "Prev.png"), -1)
    arrow(os.path.join(ui, "NextChapter.png"), 1, double=True, size=110, fill=(69, 123, 157))
    arrow(os.path.join(ui, "PrevChapter.png"), -1, double=True, size=110, fill=(69, 123, 157))
    button(os.path.join(ui, "Contents.png"), (250, 80), "Cuprins", (42, 157, 143))
    button(os.path.join(ui, "Home.png"), (250, 80), "Acasă", (29, 53, 87))
    button(os.path.join(ui, "DetailBack.png"), (250, 80), "Înapoi", (230, 57, 70))
    button(os.path.join(ui, "Print.png"), (250, 80), "Tipărește", (96, 104, 130))
    frame = Image.new("RGBA", (620, 400), (0, 0, 0, 0))
    fd = ImageDraw.Draw(frame)
    fd.rounded_rectangle((6, 12, 616, 398), 24, fill=(0, 0, 0, 70))
    fd.rounded_rectangle((0, 0, 610, 388), 24, fill=(255, 255, 255), outline=(29, 53, 87), width=6)
    save(frame, os.path.join(ui, "PreviewFrame.png"))
    save(Image.new("RGBA", (32, 32), (20, 24, 40, 200)), os.path.join(ui, "Dim.png"))
    desk = Image.new("RGBA", (1920, 1080), (226, 214, 190, 255))
    dd = ImageDraw.Draw(desk)
    for y in range(0, 1080, 6):
        dd.line((0, y, 1920, y + 3), fill=(218, 204, 178, 255), width=2)
    save(desk, os.path.join(ui, "Desk.jpg"))


if __name__ == "__main__":
    main(sys.argv[1])
