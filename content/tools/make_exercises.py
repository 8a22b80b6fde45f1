#!/usr/bin/python3
"""Builds the worksheet exercises of the demo magazine into a content folder: the eight exercise
scenes "Fisa{p}Game{n}", the "Intro" and "Outro" scenes, their pictures (colour emoji rendered to
PNG, buttons, stars), the spoken requirements and tasks (espeak-ng, Romanian voice) and the
feedback sounds (sox).

Usage: make_exercises.py CONTENT_DIR

Every word below is a real Romanian word with its diacritics (comma-below ș and ț); syllable
counts are the ones a first-grade worksheet teaches.
"""

import json
import os
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFont

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
TEXT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# The pictured words and their emoji.
EMOJI = {
    "albină": "\U0001F41D", "avion": "\u2708\ufe0f", "măr": "\U0001F34E", "pisică": "\U0001F431",
    "soare": "\u2600\ufe0f", "minge": "\u26BD", "urs": "\U0001F43B", "casă": "\U0001F3E0",
    "fluture": "\U0001F98B", "ciocolată": "\U0001F36B", "stea": "\u2B50", "cafea": "\u2615",
    "mașină": "\U0001F697", "rață": "\U0001F986", "ananas": "\U0001F34D", "câine": "\U0001F436",
    "pește": "\U0001F41F", "banană": "\U0001F34C", "pară": "\U0001F350", "carte": "\U0001F4DA",
    "buburuză": "\U0001F41E", "broască": "\U0001F438", "floare": "\U0001F33C", "copac": "\U0001F333",
    "lună": "\U0001F319", "castel": "\U0001F3F0", "morcov": "\U0001F955", "lapte": "\U0001F95B",
    "ou": "\U0001F95A", "mamut": "\U0001F9A3", "roșie": "\U0001F345", "maimuță": "\U0001F412",
    "mango": "\U0001F96D", "lămâie": "\U0001F34B", "țestoasă": "\U0001F422", "iepure": "\U0001F430",
    "elefant": "\U0001F418", "ceas": "\u23F0", "umbrelă": "\u2602\ufe0f",
}
ICONS = {"Speaker": "\U0001F50A", "Check": "\u2705", "Cross": "\u274C", "Question": "\u2753",
         "Next": "\u27A1\ufe0f", "Again": "\U0001F501", "Book": "\U0001F4D6", "Close": "\u2716\ufe0f"}

INK = "#1D3557"
ASCII = str.maketrans("ăâîșțĂÂÎȘȚ", "aaistAAIST")


def slug(word):
    return word.translate(ASCII).replace(" ", "_")


class Content:
    def __init__(self, root):
        self.root = root
        self.emoji_font = ImageFont.truetype(EMOJI_FONT, 109)

    def path(self, relative):
        full = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    # Pictures
    def emoji_image(self, char, size):
        canvas = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
        ImageDraw.Draw(canvas).text((80, 80), char, font=self.emoji_font, embedded_color=True, anchor="mm")
        canvas = canvas.crop(canvas.getbbox())
        scale = size / max(canvas.size)
        return canvas.resize((max(1, round(canvas.width * scale)), max(1, round(canvas.height * scale))),
                             Image.LANCZOS)

    def emoji(self, relative, char, size):
        self.emoji_image(char, size).save(self.path(relative + ".png"))
        return relative

    def card(self, relative, w, h, fill, outline=None, radius=36, width=8):
        image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(image).rounded_rectangle((width // 2, width // 2, w - 1 - width // 2, h - 1 - width // 2),
                                                radius, fill=fill, outline=outline, width=width)
        image.save(self.path(relative + ".png"))
        return relative

    def circle(self, relative, size, fill, outline=None, width=8):
        image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        ImageDraw.Draw(image).ellipse((width // 2, width // 2, size - 1 - width // 2, size - 1 - width // 2),
                                      fill=fill, outline=outline, width=width)
        image.save(self.path(relative + ".png"))
        return relative

    def icon_button(self, relative, icon, size, fill):
        image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        ImageDraw.Draw(image).ellipse((6, 6, size - 7, size - 7), fill=fill, outline="#FFFFFF", width=10)
        glyph = self.emoji_image(icon, int(size * 0.55))
        image.alpha_composite(glyph, ((size - glyph.width) // 2, (size - glyph.height) // 2))
        image.save(self.path(relative + ".png"))
        return relative

    def star(self, relative, size, fill, outline):
        import math
        image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        c, outer, inner = size / 2, size * 0.47, size * 0.2
        points = []
        for i in range(10):
            r = outer if i % 2 == 0 else inner
            a = -math.pi / 2 + i * math.pi / 5
            points.append((c + r * math.cos(a), c + r * math.sin(a) + size * 0.03))
        ImageDraw.Draw(image).polygon(points, fill=fill, outline=outline, width=10)
        image.save(self.path(relative + ".png"))
        return relative

    def background(self, relative):
        image = Image.new("RGBA", (1920, 1080), "#FFF8E7")
        draw = ImageDraw.Draw(image)
        for y in range(180, 1080, 90):
            draw.line((0, y, 1920, y), fill="#E3ECF7", width=3)
        draw.line((150, 0, 150, 1080), fill="#F6C4C4", width=4)
        draw.ellipse((-260, 760, 420, 1340), fill="#FFE3A3")
        draw.ellipse((1560, -300, 2200, 260), fill="#CDEBD8")
        draw.ellipse((1660, 820, 2100, 1240), fill="#FAD4E0")
        image.save(self.path(relative + ".png"))
        return relative

    def intro_picture(self, relative, chars, caption):
        image = Image.new("RGBA", (600, 600), (0, 0, 0, 0))
        draw = ImageDraw.Draw(image)
        draw.rounded_rectangle((8, 8, 591, 591), 48, fill="#FFFFFF", outline="#F4A259", width=14)
        glyphs = [self.emoji_image(c, 300 if len(chars) == 1 else 190) for c in chars]
        total = sum(g.width for g in glyphs) + 20 * (len(glyphs) - 1)
        x = (600 - total) // 2
        for g in glyphs:
            image.alpha_composite(g, (x, 230 - g.height // 2))
            x += g.width + 20
        font = ImageFont.truetype(TEXT_FONT, 62)
        draw.text((300, 500), caption, font=font, fill=INK, anchor="mm")
        image.save(self.path(relative + ".png"))

    # Sounds
    def speak(self, relative, text):
        out = self.path(relative + ".wav")
        subprocess.run(["espeak-ng", "-v", "ro", "-s", "135", "-p", "55", "-w", out, text], check=True)
        return relative

    def sox(self, relative, *effects):
        out = self.path(relative + ".wav")
        subprocess.run(["sox", "-n", "-r", "44100", "-c", "1", "-b", "16", out, *effects], check=True)
        return relative

    def write_json(self, relative, document):
        with open(self.path(relative), "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False, indent=1)


# Scene-file helpers ---------------------------------------------------------------------------

def obj(name, pos=(0, 0), components=(), children=(), oid=None, scale=None, active=True):
    o = {"name": name, "position": list(pos), "components": list(components)}
    if oid:
        o["id"] = oid
    if scale is not None:
        o["scale"] = [scale, scale, 1]
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def sprite(path, layer="Foreground", order=0, color=None):
    fields = {"sortingLayerName": layer, "sortingOrder": order}
    if path:
        fields["sprite"] = path
    if color:
        fields["color"] = color
    return {"type": "SpriteRenderer", "fields": fields}


def text(value, size, color=INK, layer="UI", order=0):
    return {"type": "TextMesh", "fields": {"text": value, "fontSize": size, "color": color,
                                            "alignment": "Center", "sortingLayerName": layer,
                                            "sortingOrder": order}}


def collider(w, h):
    return {"type": "BoxCollider2D", "fields": {"size": [w, h]}}


def sequence(child_ids, current=0):
    return {"type": "ObjectSequence", "fields": {"children": child_ids, "currentChild": current}}


def component(kind, **fields):
    return {"type": kind, "fields": fields}


def camera(colour="#FFF8E7"):
    return obj("Main Camera", (0, 0, -10), [component("Camera", orthographicSize=5.4, backgroundColor=colour),
                                             {"type": "OZACam"}])


def frame(title, title_size=50):
    return [camera(),
            obj("Background", (0, 0, 1), [sprite("Sprites/Exercises/Background", "Background")]),
            obj("Title", (0, 4.45), [text(title, title_size)]),
            # The close button returns to the magazine.
            obj("CloseButton", (8.85, 4.65), [sprite("Sprites/Exercises/Close", "UI", 5), collider(1.1, 1.1),
                                             {"type": "VRevistaGameCloseButton"}])]


def picture(name, word, pos=(0, 0), oid=None, layer="Foreground", order=2, extra=(), label=None, label_y=-1.45):
    children = []
    if label:
        children.append(obj("Label", (0, label_y), [text(label, 46, INK, layer, order + 1)]))
    return obj(name, pos, [sprite(f"Sprites/Exercises/Pictures/{slug(word)}", layer, order), *extra],
               children, oid)


def relisten(pos, oid="relisten", name="Relisten"):
    return obj(name, pos, [sprite("Sprites/Exercises/Speaker", "UI", 4), collider(1.3, 1.3)], oid=oid)


COMMON = {"goodFX": "Templates/GoodFX", "goodFXClip": "Sounds/Exercises/Good", "badFXClip": "Sounds/Exercises/Bad"}


def game(kind, **fields):
    return obj("Game", (0, 0), [component(kind, **COMMON, **fields)])


# The eight exercises ----------------------------------------------------------------------------

def first_letter(c):
    items = ["albină", "măr", "pisică", "soare", "minge", "avion"]
    letters = ["A", "M", "P", "S"]
    objects = frame("Cu ce literă începe cuvântul? Apasă pe literă!")
    item_children = [picture(w[0].upper(), w, oid=f"item{i}") for i, w in enumerate(items)]
    objects.append(obj("Card", (0, 1.0, 0.5), [sprite("Sprites/Exercises/PictureCard", "Foreground", 0)]))
    objects.append(obj("Items", (0, 1.0), [sequence([f"item{i}" for i in range(len(items))])], item_children,
                       oid="items"))
    objects.append(relisten((3.3, 1.0)))
    for i, letter in enumerate(letters):
        x = -5.1 + i * 3.4
        objects.append(obj(f"Highlight{letter}", (x, -3.2), [sprite("Sprites/Exercises/LetterHighlight", "Foreground", 1)],
                           oid=f"mark{i}", active=False))
        objects.append(obj(f"Letter{letter}", (x, -3.2),
                           [sprite("Sprites/Exercises/LetterButton", "Foreground", 0), collider(2.4, 2.4),
                            sequence([f"letter{i}"])],
                           [obj(letter, (0, 0.05), [text(letter, 130, INK, "Foreground", 3)], oid=f"letter{i}")],
                           oid=f"letterSeq{i}"))
    clips = [c.speak(f"Sounds/Exercises/Fisa2Game1/{slug(w)}", f"Cu ce literă începe cuvântul {w}?") for w in items]
    objects.append(game("FirstLetterGenericGame", itemSequence="items",
                        letters=[f"letterSeq{i}" for i in range(len(letters))],
                        coloredLetters=[f"mark{i}" for i in range(len(letters))],
                        requirementClips=clips, relistenButton="relisten", randomizeItems=False))
    return objects


def count_silabes(c):
    words = [("urs", 1, "urs"), ("casă", 2, "ca-să"), ("soare", 2, "soa-re"), ("pisică", 3, "pi-si-că"),
             ("fluture", 3, "flu-tu-re"), ("ciocolată", 4, "cio-co-la-tă")]
    objects = frame("Câte silabe are cuvântul? Apasă pe număr!")
    objects.append(obj("Card", (0, 1.2, 0.5), [sprite("Sprites/Exercises/PictureCard", "Foreground", 0)]))
    children = []
    for i, (word, count, _) in enumerate(words):
        extra = [component("NumberOfSilabes", numberOfSilabes=count)] if count != 1 else []
        children.append(picture(slug(word), word, oid=f"item{i}", extra=extra, label=word, label_y=-1.9))
    objects.append(obj("Pictures", (0, 1.55), [sequence([f"item{i}" for i in range(len(words))])], children,
                       oid="pictures"))
    objects.append(relisten((3.3, 1.2)))
    for n in range(1, 5):
        x = -5.1 + (n - 1) * 3.4
        objects.append(obj(f"Number{n}", (x, -3.3),
                           [sprite("Sprites/Exercises/NumberButton", "Foreground", 0), collider(2.3, 2.3)],
                           [obj("Label", (0, 0.05), [text(str(n), 120, "#FFFFFF", "Foreground", 3)]),
                            obj("Check", (0.85, 0.85), [sprite("Sprites/Exercises/Check", "Foreground", 4)],
                                active=False)],
                           oid=f"number{n}"))
    clips = [c.speak(f"Sounds/Exercises/Fisa2Game2/{slug(w)}", f"Câte silabe are cuvântul {w}? {s}.")
             for w, _, s in words]
    objects.append(game("CountSilabesGenericGame", silabeObjectSequence="pictures",
                        numberButtons=[f"number{n}" for n in range(1, 5)], requirementClips=clips,
                        relistenButton="relisten", randomizeSilabeObject=False))
    return objects


def select_good_color(c):
    # 0: the word begins with a; 1: a is inside; 2: the word ends with a.
    words = ["albină", "stea", "mașină", "avion", "cafea", "rață"]
    objects = frame("Unde auzi sunetul „a”? Alege culoarea!")
    objects.append(obj("Card", (0, 1.2, 0.5), [sprite("Sprites/Exercises/PictureCard", "Foreground", 0)]))
    children = [picture(w, w, oid=f"item{i}", label=w, label_y=-1.9) for i, w in enumerate(words)]
    objects.append(obj("Pictures", (0, 1.55), [sequence([f"item{i}" for i in range(len(words))])], children,
                       oid="pictures"))
    objects.append(relisten((3.3, 1.2)))
    for i, (name, label) in enumerate([("Green", "la început"), ("Yellow", "în interior"), ("Blue", "la sfârșit")]):
        objects.append(obj(f"Color{name}", (-5.2 + i * 5.2, -3.4),
                           [sprite(f"Sprites/Exercises/Color{name}", "Foreground", 0), collider(4.4, 1.8)],
                           [obj("Label", (0, 0.02), [text(label, 54, INK, "Foreground", 3)])],
                           oid=f"color{i}"))
    clips = [c.speak(f"Sounds/Exercises/Fisa3Game3/{slug(w)}", f"Unde auzi sunetul a, în cuvântul {w}?") for w in words]
    objects.append(game("SelectGoodColorGenericGame", objectToColorizeSequence="pictures",
                        colorButtons=["color0", "color1", "color2"], letterToCheck="a", requirementClips=clips,
                        relistenButton="relisten", randomizeItems=False))
    return objects


def true_or_false(c):
    # The item's name tells the answer: "a" (either case) when the word begins with a.
    items = [("albină", "a"), ("urs", "nu"), ("avion", "A"), ("măr", "nu"), ("ananas", "a"), ("pește", "nu")]
    objects = frame("Începe cuvântul cu sunetul „a”? Apasă DA sau NU!")
    objects.append(obj("Card", (0, 1.2, 0.5), [sprite("Sprites/Exercises/PictureCard", "Foreground", 0)]))
    children = [picture(key, w, oid=f"item{i}", label=w, label_y=-1.9) for i, (w, key) in enumerate(items)]
    objects.append(obj("Pictures", (0, 1.55), [sequence([f"item{i}" for i in range(len(items))])], children,
                       oid="items"))
    for i, (name, label, colour) in enumerate([("Da", "DA", "Green"), ("Nu", "NU", "Red")]):
        x = -3.4 + i * 6.8
        objects.append(obj(f"Button{name}", (x, -3.4),
                           [collider(4.0, 1.9), sequence([f"face{i}"])],
                           [obj("Face", (0, 0), [sprite(f"Sprites/Exercises/Answer{colour}", "Foreground", 0)],
                                oid=f"face{i}"),
                            obj("Letters", (0, 0.02), [sequence([f"l{i}a", f"l{i}nu"], current=i)],
                                [obj("a", (0, 0), [text("DA", 80, "#FFFFFF", "Foreground", 3)], oid=f"l{i}a"),
                                 obj("nu", (0, 0), [text("NU", 80, "#FFFFFF", "Foreground", 3)], oid=f"l{i}nu")],
                                oid=f"letters{i}")],
                           oid=f"button{i}"))
    objects.append(obj("Result", (5.6, 1.2), [sequence(["ra", "rnu"])],
                       [obj("a", (0, 0), [text("DA", 110, "#2A9D8F", "Foreground", 3)], oid="ra"),
                        obj("nu", (0, 0), [text("NU", 110, "#E63946", "Foreground", 3)], oid="rnu")],
                       oid="result", active=False))
    objects.append(obj("Verdict", (-5.6, 1.2), [sequence(["v0", "v1", "v2"])],
                       [obj("Question", (0, 0), [sprite("Sprites/Exercises/Question", "Foreground", 3)], oid="v0"),
                        obj("Yes", (0, 0), [sprite("Sprites/Exercises/CheckBig", "Foreground", 3)], oid="v1"),
                        obj("No", (0, 0), [sprite("Sprites/Exercises/CrossBig", "Foreground", 3)], oid="v2")],
                       oid="verdict"))
    objects.append(game("TrueOrFalseGenericGame", itemSequence="items", buttonSequences=["button0", "button1"],
                        letterSequences=["letters0", "letters1"], mainLetterSequence="result",
                        mainButtonSequence="verdict", randomizeItems=False))
    return objects


def choose_between_three(c):
    # Each sentence with the pictures of its three slots; "corect" marks the one that fits.
    sentences = [("Pisica bea lapte.", ["pisică*", "câine", "pește"]),
                 ("Mărul este roșu și dulce.", ["banană", "pară", "măr*"]),
                 ("Albina face miere.", ["fluture", "albină*", "buburuză"]),
                 ("Copilul se joacă cu mingea.", ["minge*", "carte", "ceas"])]
    objects = frame("Citește propoziția și alege imaginea potrivită!")
    sentence_children = []
    for q, (sentence, _) in enumerate(sentences):
        sentence_children.append(obj(f"Propozitia{q + 1}", (0, 0), [text(sentence, 72, INK, "Foreground", 3),
                                                                    component("WordsOrder", wordOrdes=[q, q, q])],
                                     oid=f"s{q}"))
    objects.append(obj("Sentence", (0, 2.7), [sequence([f"s{q}" for q in range(len(sentences))])], sentence_children,
                       oid="sentences"))
    for slot in range(3):
        x = -5.4 + slot * 5.4
        children = []
        for q, (_, words) in enumerate(sentences):
            word = words[slot]
            right = word.endswith("*")
            word = word.rstrip("*")
            # One right picture is spelled with a capital C: the check lower-cases names.
            name = slug(word) + ("_Corect" if right and q == 1 else "_corect" if right else "")
            children.append(picture(name, word, oid=f"p{slot}_{q}", order=2))
        objects.append(obj(f"Image{slot + 1}", (x, -1.2),
                           [sprite("Sprites/Exercises/PictureCard", "Foreground", 0), collider(3.8, 3.8),
                            sequence([f"p{slot}_{q}" for q in range(len(sentences))])],
                           children, oid=f"image{slot}", scale=1.0))
    objects.append(game("ChooseBetweenThree", itemSequence="sentences", images=["image0", "image1", "image2"],
                        randomizeItems=False))
    return objects


def check_good_between_two(c):
    sets = [("pește", ["pește", "țestoasă"]), ("floare", ["copac", "floare"]), ("lună", ["lună", "soare"]),
            ("castel", ["casă", "castel"])]
    objects = frame("Citește cuvântul și alege imaginea potrivită!")
    set_ids = []
    for s, (word, pictures) in enumerate(sets):
        children = [obj("Word", (0, 2.7), [sequence([f"w{s}"])],
                        [obj(slug(word), (0, 0), [text(word, 110, INK, "Foreground", 3)], oid=f"w{s}")],
                        oid=f"text{s}")]
        for b, pic in enumerate(pictures):
            children.append(obj(f"Box{b + 1}", (-3.6 + b * 7.2, -1.3),
                                [sprite("Sprites/Exercises/PictureCard", "Foreground", 0), collider(3.8, 3.8)],
                                [obj("Chosen", (1.45, 1.45), [sprite("Sprites/Exercises/Check", "Foreground", 5)],
                                     active=False),
                                 obj("Picture", (0, 0), [sequence([f"i{s}_{b}"])],
                                     [picture(slug(pic), pic, oid=f"i{s}_{b}")], oid=f"item{s}_{b}")],
                                oid=f"box{s}_{b}"))
        objects.append(obj(f"Set{s + 1}", (0, 0),
                           [component("CheckGoodBetweenTwoSet", text=f"text{s}", items=[f"item{s}_0", f"item{s}_1"],
                                      boxes=[f"box{s}_0", f"box{s}_1"])],
                           children, oid=f"set{s}", active=s == 0))
        set_ids.append(f"set{s}")
    objects.append(game("CheckGoodBetweenTwoGenericGame", sets=set_ids, randomizeSets=False))
    return objects


def word_boxes(prefix, s, words, layer="Foreground"):
    boxes, items = [], []
    for b, word in enumerate(words):
        col, row = b % 3, b // 3
        items.append(f"{prefix}item{s}_{b}")
        boxes.append(obj(f"Box{b + 1}", (-2.6 + col * 4.3, 1.1 - row * 4.0),
                         [sprite("Sprites/Exercises/WordCard", layer, 0), collider(3.8, 3.6)],
                         [obj("Found", (0, 0), [sprite("Sprites/Exercises/FoundRing", layer, 5)], active=False),
                          obj("Word", (0, 0.35), [sequence([f"{prefix}w{s}_{b}"])],
                              [picture(word, word, oid=f"{prefix}w{s}_{b}", label=word, label_y=-1.45, order=2)],
                              oid=f"{prefix}item{s}_{b}")],
                         oid=f"{prefix}box{s}_{b}"))
    return boxes, items


def find_letter(c):
    sets = [("a", "A a", ["albină", "pisică", "avion", "soare", "ananas", "lapte"]),
            ("m", "M m", ["urs", "minge", "măr", "câine", "ou", "morcov"])]
    objects = frame("Găsește toate cuvintele care încep cu litera arătată!")
    set_ids = []
    for s, (key, shown, words) in enumerate(sets):
        boxes, items = word_boxes("", s, words)
        children = [obj("Letter", (-7.2, 1.2), [sprite("Sprites/Exercises/LetterCard", "Foreground", 0),
                                                sequence([f"k{s}"])],
                        [obj(key, (0, 0.05), [text(shown, 110, "#E63946", "Foreground", 3)], oid=f"k{s}")],
                        oid=f"letter{s}"),
                    relisten((-7.2, -2.2), oid=f"relisten{s}")] + boxes
        clip = c.speak(f"Sounds/Exercises/Fisa5Game3/Set{s + 1}",
                       f"Găsește toate cuvintele care încep cu litera {key}.")
        objects.append(obj(f"Set{s + 1}", (0, 0),
                           [component("FindLetterInWordSet", requirementClips=[clip], letterSequence=f"letter{s}",
                                      itemSequences=items, boxes=[f"box{s}_{b}" for b in range(len(words))],
                                      reListenButtons=[f"relisten{s}"])],
                           children, oid=f"set{s}", active=s == 0))
        set_ids.append(f"set{s}")
    objects.append(game("FindTheLetterinWordGenericGame", sets=set_ids, randomizeSets=False))
    return objects


def find_silabe(c):
    # The right words hold the syllable "ma" itself (ma-și-nă, ma-mut); mai-mu-ță and man-go
    # only hold its letters, lă-mâ-ie and ro-și-e not even those.
    words = ["mașină", "maimuță", "mamut", "mango", "lămâie", "roșie"]
    good = {"mașină", "mamut"}
    objects = frame("Găsește cuvintele care au silaba MA!")
    boxes, items = word_boxes("", 0, words)
    children = [obj("Silabe", (-7.2, 1.2), [sprite("Sprites/Exercises/LetterCard", "Foreground", 0),
                                            sequence(["k0"])],
                    [obj("ma", (0, 0.05), [text("MA", 100, "#E63946", "Foreground", 3)], oid="k0")],
                    oid="letter0"),
                relisten((-7.2, -2.2), oid="relisten0")] + boxes
    clip = c.speak("Sounds/Exercises/Fisa5Game4/Set1",
                   "Găsește cuvintele care au silaba ma. Desparte-le în silabe: ma-și-nă, mai-mu-ță.")
    objects.append(obj("Set1", (0, 0),
                       [component("FindLetterInWordSet", requirementClips=[clip], letterSequence="letter0",
                                  itemSequences=items, boxes=[f"box0_{b}" for b in range(len(words))],
                                  reListenButtons=["relisten0"])],
                       children, oid="set0"))
    objects.append(game("FindTheSilabeInWordGenericGame", sets=["set0"], randomizeSets=False,
                        goodItems=[items[i] for i, w in enumerate(words) if w in good]))
    return objects


EXERCISES = [
    ("Fisa2Game1", first_letter, "Ascultă cuvântul și alege litera cu care începe.",
     [("albină", "A"), ("măr", "M")]),
    ("Fisa2Game2", count_silabes, "Spune cuvântul rar, bate din palme și numără silabele. Apasă pe numărul potrivit.",
     [("pisică", "pi-si-că"), ("casă", "ca-să")]),
    ("Fisa3Game3", select_good_color,
     "Unde auzi sunetul a? La începutul cuvântului, în interior sau la sfârșit? Alege culoarea potrivită.",
     [("albină", "la început"), ("stea", "la sfârșit")]),
    ("Fisa3Game4", true_or_false, "Începe cuvântul cu sunetul a? Apasă pe DA sau pe NU.",
     [("avion", "DA"), ("urs", "NU")]),
    ("Fisa4Game1", choose_between_three, "Citește propoziția și alege imaginea potrivită.",
     [("pisică", "pisica"), ("lapte", "lapte")]),
    ("Fisa4Game2", check_good_between_two, "Citește cuvântul și alege imaginea care i se potrivește.",
     [("pește", "pește"), ("floare", "floare")]),
    ("Fisa5Game3", find_letter, "Găsește toate cuvintele care încep cu litera arătată.",
     [("avion", "A a"), ("minge", "M m")]),
    ("Fisa5Game4", find_silabe, "Găsește cuvintele care au silaba ma.",
     [("mașină", "ma-și-nă"), ("mamut", "ma-mut")]),
]


def intro_scene():
    return {"objects": [
        camera(),
        obj("Background", (0, 0, 1), [sprite("Sprites/Exercises/Background", "Background")]),
        obj("Title", (0, 4.3), [text("Ascultă cu atenție!", 64)]),
        obj("LeftImage", (-4.6, 0.3), [sprite(None, "Foreground", 1)], oid="left"),
        obj("RightImage", (4.6, 0.3), [sprite(None, "Foreground", 1)], oid="right"),
        obj("ContinueButton", (7.9, -4.0), [sprite("Sprites/Exercises/NextButton", "UI", 2), collider(2.0, 2.0)],
            oid="continue"),
        obj("Intro", (0, 0), [component("Intro", _continueButton="continue", _leftImageRenderer="left",
                                        _rightImageRenderer="right")]),
    ]}


def outro_scene():
    stars = []
    for i in range(3):
        stars.append(obj(f"Star{i + 1}", (-4.3 + i * 4.3, 0.6 + (0.35 if i == 1 else 0)), [sequence([f"u{i}", f"l{i}"])],
                         [obj("Unlit", (0, 0), [sprite("Sprites/Exercises/StarUnlit", "Foreground", 2)], oid=f"u{i}"),
                          obj("Lit", (0, 0), [sprite("Sprites/Exercises/StarLit", "Foreground", 3)], oid=f"l{i}")],
                         oid=f"star{i}", scale=0))
    return {"objects": [
        camera(),
        obj("Background", (0, 0, 1), [sprite("Sprites/Exercises/Background", "Background")]),
        obj("Title", (0, 4.0), [text("Bravo! Ai terminat fișa!", 76)]),
        *stars,
        obj("ReloadButton", (-8.56, -3.9), [sprite("Sprites/Exercises/AgainButton", "UI", 2), collider(2.0, 2.0)],
            [obj("Label", (0.5, -1.3), [text("Din nou", 34, INK, "UI", 3)])], oid="reload"),
        obj("NextButton", (7.4, -3.9), [sprite("Sprites/Exercises/BookButton", "UI", 2), collider(2.0, 2.0)],
            [obj("Label", (0, -1.3), [text("La revistă", 34, INK, "UI", 3)])], oid="next"),
        obj("Outro", (0, 0), [component("Outro", starsFX="Templates/StarsFX", starFXClip="Sounds/Exercises/Star",
                                        reloadButton="reload", nextButton="next",
                                        starSequence=["star0", "star1", "star2"])]),
    ]}


def sparkle(name, colour_min, colour_max, count, size):
    return {"objects": [obj(name, (0, 0, -1), [
        component("ParticleSystem", duration=0.6, bursts=[[0, count]], startLifetime=[0.6, 1.0], startSpeed=[2.5, 5],
                  startSize=[size * 0.6, size], rotationSpeed=[-180, 180], startColorMin=colour_min,
                  startColorMax=colour_max, gravityModifier=0.35, endSizeFactor=0.2,
                  sprite="Sprites/Exercises/Sparkle", sortingLayerName="Overlay", sortingOrder=10)])]}


def make_pictures(c):
    c.background("Sprites/Exercises/Background")
    for word, char in EMOJI.items():
        c.emoji(f"Sprites/Exercises/Pictures/{slug(word)}", char, 200)
    c.card("Sprites/Exercises/PictureCard", 380, 380, "#FFFFFF", "#F4A259", 48, 12)
    c.card("Sprites/Exercises/WordCard", 380, 360, "#FFFFFF", "#8ECAE6", 40, 10)
    c.card("Sprites/Exercises/LetterCard", 240, 300, "#FFFFFF", "#E63946", 40, 10)
    c.card("Sprites/Exercises/LetterButton", 240, 240, "#FFFFFF", "#457B9D", 48, 12)
    c.card("Sprites/Exercises/LetterHighlight", 280, 280, "#B7E4C7", "#2A9D8F", 60, 14)
    c.circle("Sprites/Exercises/NumberButton", 230, "#457B9D", "#1D3557", 10)
    c.card("Sprites/Exercises/ColorGreen", 440, 180, "#95D5B2", "#2D6A4F", 50, 10)
    c.card("Sprites/Exercises/ColorYellow", 440, 180, "#FFE066", "#B08900", 50, 10)
    c.card("Sprites/Exercises/ColorBlue", 440, 180, "#8ECAE6", "#1D5C8A", 50, 10)
    c.card("Sprites/Exercises/AnswerGreen", 400, 190, "#2A9D8F", "#1B6B61", 60, 10)
    c.card("Sprites/Exercises/AnswerRed", 400, 190, "#E76F51", "#A63D2A", 60, 10)
    c.circle("Sprites/Exercises/FoundRing", 360, None, "#2A9D8F", 16)
    c.emoji("Sprites/Exercises/Check", ICONS["Check"], 90)
    c.emoji("Sprites/Exercises/CheckBig", ICONS["Check"], 220)
    c.emoji("Sprites/Exercises/CrossBig", ICONS["Cross"], 220)
    c.emoji("Sprites/Exercises/Question", ICONS["Question"], 220)
    c.icon_button("Sprites/Exercises/Speaker", ICONS["Speaker"], 130, "#FFB703")
    c.icon_button("Sprites/Exercises/Close", ICONS["Close"], 110, "#FFFFFF")
    c.icon_button("Sprites/Exercises/NextButton", ICONS["Next"], 200, "#2A9D8F")
    c.icon_button("Sprites/Exercises/AgainButton", ICONS["Again"], 200, "#F4A259")
    c.icon_button("Sprites/Exercises/BookButton", ICONS["Book"], 200, "#457B9D")
    c.star("Sprites/Exercises/StarLit", 320, "#FFC300", "#E09F00")
    c.star("Sprites/Exercises/StarUnlit", 320, "#E4E4E4", "#B8B8B8")
    c.star("Sprites/Exercises/Sparkle", 64, "#FFFFFF", "#FFFFFF")


def make_sounds(c):
    c.sox("Sounds/Exercises/Good", "synth", "0.5", "pluck", "C5", "pluck", "E5", "pluck", "G5", "delay", "0", "0.08",
          "0.16", "remix", "-", "fade", "0", "0.5", "0.3", "gain", "-3")
    c.sox("Sounds/Exercises/Bad", "synth", "0.35", "square", "180-120", "fade", "0", "0.35", "0.2", "gain", "-14")
    c.sox("Sounds/Exercises/Star", "synth", "0.4", "pluck", "A6", "pluck", "E7", "delay", "0", "0.06", "remix", "-",
          "fade", "0", "0.4", "0.3", "gain", "-6")


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: make_exercises.py CONTENT_DIR\n")
        return 2
    c = Content(sys.argv[1])
    make_pictures(c)
    make_sounds(c)
    c.write_json("Templates/GoodFX.template.json",
                 sparkle("GoodFX", "#FFD166", "#FFFFFF", 40, 0.45))
    c.write_json("Templates/StarsFX.template.json",
                 sparkle("StarsFX", "#FFC300", "#FFF3B0", 30, 0.4))
    for scene, build, requirement, intro in EXERCISES:
        c.write_json(f"Scenes/{scene}.scene.json", {"objects": build(c)})
        c.speak(f"Cerinte_sounds/{scene}", requirement)
        for n, (word, caption) in enumerate(intro, start=1):
            c.intro_picture(f"Intro_images/{scene}_{n}", [EMOJI[word]], caption)
    c.write_json("Scenes/Intro.scene.json", intro_scene())
    c.write_json("Scenes/Outro.scene.json", outro_scene())
    return 0


if __name__ == "__main__":
    sys.exit(main())
