#!/usr/bin/python3
"""Draws the pictures shipped in data/pictures (window icon, default logo, backgrounds, buttons,
bar images), makes the bell sounds, the beeps of the quiz countdown and the two grid cursors, and writes
pictures.qrc. Run with Debian's python3 (python3-pil) from any folder:

    /usr/bin/python3 data/pictures/make_pictures.py

The files are committed; start-up copies them into the program folder where they are missing.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

NAVY = (31, 58, 104)
BLUE = (52, 101, 164)
SKY = (170, 205, 240)
RED = (227, 10, 23)
WHITE = (255, 255, 255)
GREY = (120, 120, 120)


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def out(rel):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def gradient(w, h, top, bottom):
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        d.line([(0, y), (w, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))
    return img


def star(d, cx, cy, r, fill):
    """A five-pointed star with one point towards the left."""
    pts = []
    for i in range(10):
        a = math.pi + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.4
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.polygon(pts, fill=fill)


def flag(w, h):
    img = Image.new("RGB", (w, h), RED)
    d = ImageDraw.Draw(img)
    g = h / 2
    cx, cy = w * 0.36, h / 2
    d.ellipse([cx - g, cy - g, cx + g, cy + g], fill=WHITE)
    g2 = g * 0.8
    cx2 = cx + g * 0.25
    d.ellipse([cx2 - g2, cy - g2, cx2 + g2, cy + g2], fill=RED)
    star(d, cx2 + g2 * 0.85, cy, h * 0.22, WHITE)
    return img


def centered(d, box, text, size, fill):
    f = font(size)
    l, t, r, b = d.textbbox((0, 0), text, font=f)
    x = box[0] + (box[2] - box[0] - (r - l)) / 2 - l
    y = box[1] + (box[3] - box[1] - (b - t)) / 2 - t
    d.text((x, y), text, font=f, fill=fill)


def button(w, h, text, top, bottom, size):
    img = gradient(w, h, top, bottom)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], outline=NAVY)
    centered(d, (0, 0, w, h), text, size, WHITE)
    return img


def close_picture(size):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([1, 1, size - 2, size - 2], fill=(200, 30, 30, 255), outline=(120, 0, 0, 255))
    m = size * 0.3
    wdt = max(2, size // 8)
    d.line([(m, m), (size - m, size - m)], fill=WHITE, width=wdt)
    d.line([(m, size - m), (size - m, m)], fill=WHITE, width=wdt)
    return img


def person(w, h):
    img = Image.new("RGB", (w, h), (235, 238, 242))
    d = ImageDraw.Draw(img)
    d.ellipse([w * 0.3, h * 0.12, w * 0.7, h * 0.5], fill=(170, 178, 190))
    d.pieslice([w * 0.12, h * 0.55, w * 0.88, h * 1.35], 180, 360, fill=(170, 178, 190))
    d.rectangle([0, 0, w - 1, h - 1], outline=(200, 204, 210))
    return img


def folder_icon(open_):
    img = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([1, 3, 7, 5], fill=(230, 180, 60, 255))
    d.rectangle([1, 5, 14, 13], fill=(245, 200, 80, 255), outline=(170, 120, 20, 255))
    if open_:
        d.polygon([(3, 8), (15, 8), (13, 13), (1, 13)], fill=(252, 222, 120, 255),
                  outline=(170, 120, 20, 255))
    return img


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


def midi(rel, notes, program):
    """A one-track MIDI file: `notes` is a list of (note, ticks) at 480 ticks per beat."""
    ev = bytearray()
    ev += vlq(0) + bytes([0xC0, program])
    for note, ticks in notes:
        ev += vlq(0) + bytes([0x90, note, 100])
        ev += vlq(ticks) + bytes([0x80, note, 0])
    ev += vlq(0) + bytes([0xFF, 0x2F, 0x00])
    data = b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") + \
        (480).to_bytes(2, "big") + b"MTrk" + len(ev).to_bytes(4, "big") + bytes(ev)
    with open(out(rel), "wb") as f:
        f.write(data)


def beep(rel, freq, seconds):
    import struct
    import wave
    rate = 22050
    with wave.open(out(rel), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        n = int(rate * seconds)
        frames = bytearray()
        for i in range(n):
            env = min(1.0, i / 400, (n - i) / 400)
            frames += struct.pack("<h", int(12000 * env * math.sin(2 * math.pi * freq * i / rate)))
        w.writeframes(bytes(frames))


def mp3_tones(rel, notes):
    """An MP3 of sine tones (frequency, seconds), encoded with Debian's libmp3lame0."""
    import ctypes
    import struct
    lame = ctypes.CDLL("libmp3lame.so.0")
    lame.lame_init.restype = ctypes.c_void_p
    for name in ("lame_set_in_samplerate", "lame_set_num_channels", "lame_set_mode", "lame_set_brate",
                 "lame_init_params", "lame_close"):
        getattr(lame, name).argtypes = [ctypes.c_void_p] + ([ctypes.c_int] if name.startswith("lame_set") else [])
    lame.lame_encode_buffer.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int,
                                        ctypes.c_void_p, ctypes.c_int]
    lame.lame_encode_flush.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
    rate = 22050
    samples = []
    for freq, seconds in notes:
        n = int(rate * seconds)
        for i in range(n):
            env = min(1.0, i / 400, (n - i) / 400)
            samples.append(int(12000 * env * math.sin(2 * math.pi * freq * i / rate)))
    gfp = lame.lame_init()
    lame.lame_set_in_samplerate(gfp, rate)
    lame.lame_set_num_channels(gfp, 1)
    lame.lame_set_mode(gfp, 3)  # mono
    lame.lame_set_brate(gfp, 64)
    if lame.lame_init_params(gfp) < 0:
        raise RuntimeError("libmp3lame refused the settings")
    pcm = (ctypes.c_short * len(samples))(*samples)
    size = int(1.25 * len(samples) + 7200)
    buf = (ctypes.c_ubyte * size)()
    n = lame.lame_encode_buffer(gfp, pcm, pcm, len(samples), buf, size)
    data = bytes(buf[:n])
    n = lame.lame_encode_flush(gfp, buf, size)
    data += bytes(buf[:n])
    lame.lame_close(gfp)
    with open(out(rel), "wb") as f:
        f.write(data)


def cursor(rel, draw, hotspot):
    """A .cur file: an ICO image whose header says "cursor" and carries the hot spot."""
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    draw(ImageDraw.Draw(img))
    tmp = out(rel) + ".ico"
    img.save(tmp, format="ICO", sizes=[(32, 32)])
    with open(tmp, "rb") as f:
        data = bytearray(f.read())
    os.remove(tmp)
    data[2:4] = (2).to_bytes(2, "little")
    data[10:12] = hotspot[0].to_bytes(2, "little")
    data[12:14] = hotspot[1].to_bytes(2, "little")
    with open(out(rel), "wb") as f:
        f.write(data)


def main():
    files = []

    def add(rel):
        files.append(rel)

    # Window icon: the Turkish flag.
    ico = flag(48, 32).resize((48, 32))
    square = Image.new("RGBA", (48, 48), (0, 0, 0, 0))
    square.paste(ico, (0, 8))
    square.save(out("ozl/flgturk.ico"), format="ICO", sizes=[(16, 16), (32, 32), (48, 48)])
    add("ozl/flgturk.ico")
    flag(60, 40).save(out("ozl/turkey2.gif"), format="GIF")
    add("ozl/turkey2.gif")

    # Default institution logo (ideal size 130 x 75).
    logo = gradient(130, 75, BLUE, NAVY)
    d = ImageDraw.Draw(logo)
    d.rectangle([3, 3, 126, 71], outline=SKY, width=2)
    centered(d, (0, 8, 130, 48), "KURUM", 24, WHITE)
    centered(d, (0, 46, 130, 68), "EĞİTİM", 12, SKY)
    logo.save(out("ozl/varlo.jpg"), format="JPEG", quality=92)
    add("ozl/varlo.jpg")

    # Missing photo, fallback picture of layouts, tree icons.
    person(90, 110).save(out("ozl/acik.gif"), format="GIF")
    add("ozl/acik.gif")
    person(90, 110).save(out("ozl/logo3"), format="PNG")
    add("ozl/logo3")
    folder_icon(False).save(out("ozl/kapali.gif"), format="GIF")
    add("ozl/kapali.gif")

    # Backgrounds.
    gradient(800, 600, (236, 242, 250), (196, 214, 236)).save(out("ozl/a7.png"))
    add("ozl/a7.png")
    gradient(800, 600, (40, 80, 150), (10, 30, 80)).save(out("ozl/zeminmavi3.gif"), format="GIF")
    add("ozl/zeminmavi3.gif")
    gradient(1024, 768, (244, 247, 252), (205, 220, 240)).save(out("ozl4/anamenu3.png"))
    add("ozl4/anamenu3.png")
    gradient(400, 300, (250, 251, 253), (226, 233, 243)).save(out("ozl4/a5.png"))
    add("ozl4/a5.png")
    gradient(400, 24, (120, 170, 230), (70, 120, 190)).save(out("ozl4/a3_m9.png"))
    add("ozl4/a3_m9.png")

    # Help book.
    hb = Image.new("RGBA", (48, 48), (0, 0, 0, 0))
    d = ImageDraw.Draw(hb)
    d.polygon([(8, 10), (34, 6), (40, 38), (14, 42)], fill=(52, 101, 164, 255), outline=NAVY)
    d.polygon([(14, 42), (40, 38), (41, 41), (15, 45)], fill=WHITE, outline=GREY)
    centered(d, (10, 8, 40, 40), "?", 22, WHITE)
    hb.save(out("ozl/help_book_3d.png"))
    add("ozl/help_book_3d.png")

    # Buttons: close pictures, the "next" arrow, the grade buttons 1..5.
    close_picture(32).convert("RGB").save(out("ozl/kapat.bmp"), format="BMP")
    add("ozl/kapat.bmp")
    cp = close_picture(32)
    bg = Image.new("RGB", cp.size, WHITE)
    bg.paste(cp, mask=cp.split()[3])
    bg.save(out("ozl2/kapat2.gif"), format="GIF")
    add("ozl2/kapat2.gif")
    nx = Image.new("RGB", (16, 16), WHITE)
    d = ImageDraw.Draw(nx)
    d.polygon([(4, 2), (13, 8), (4, 14)], fill=BLUE)
    nx.save(out("ozl/wznext.bmp"), format="BMP")
    add("ozl/wznext.bmp")
    for n in range(1, 6):
        button(40, 40, str(n), (92, 146, 214), NAVY, 22).save(out(f"ozl3/{n}.png"))
        add(f"ozl3/{n}.png")

    # Bar images for charts: g<x>.png is x units long (0..25).
    for x in range(26):
        bar = Image.new("RGB", (max(1, x * 8), 12), WHITE)
        if x:
            bar = gradient(x * 8, 12, (110, 170, 240), (40, 90, 170))
        bar.save(out(f"ozl/grafik/g{x}.png"))
        add(f"ozl/grafik/g{x}.png")

    # Bell sounds (about 15 seconds), the countdown beep, the cursors of the timetable editor.
    bells = [(76, 480), (72, 480), (74, 480), (67, 960), (67, 480), (74, 480), (76, 480), (72, 960)]
    midi("ozl/hababam.mid", bells * 2, 14)
    add("ozl/hababam.mid")
    midi("ozl/zil2.mid", [(84, 240), (79, 240)] * 15, 9)
    add("ozl/zil2.mid")
    beep("ozl/surebasla.wav", 880, 0.6)
    add("ozl/surebasla.wav")
    # The end of the quiz countdown: three falling tones.
    mp3_tones("ozl/surebitti.mp3", [(660, 0.25), (523, 0.25), (392, 0.6)])
    add("ozl/surebitti.mp3")
    cursor("ozl/acik.cur", lambda d: (d.polygon([(1, 1), (1, 22), (7, 16), (12, 26), (15, 25),
                                                (10, 15), (18, 15)], fill=(255, 255, 255, 255),
                                               outline=(0, 0, 0, 255))), (1, 1))
    cursor("ozl/select.cur", lambda d: (d.line([(16, 2), (16, 30)], fill=(0, 0, 0, 255), width=2),
                                        d.line([(2, 16), (30, 16)], fill=(0, 0, 0, 255), width=2),
                                        d.ellipse([10, 10, 22, 22], outline=(200, 0, 0, 255), width=2)),
           (16, 16))
    add("ozl/acik.cur")
    add("ozl/select.cur")

    # The mental-arithmetic trainer: its picture, the right and wrong marks and its sounds.
    img = gradient(260, 180, (250, 251, 253), (205, 220, 240))
    d = ImageDraw.Draw(img)
    d.rectangle([20, 40, 240, 160], outline=NAVY, width=4)
    for col in range(5):
        x = 50 + col * 40
        d.line([(x, 44), (x, 156)], fill=GREY, width=3)
        d.ellipse([x - 14, 52, x + 14, 70], fill=RED)
        for bead in range(4):
            y = 100 + bead * 14
            d.ellipse([x - 14, y, x + 14, y + 12], fill=BLUE)
    d.line([(22, 84), (238, 84)], fill=NAVY, width=4)
    centered(d, (0, 4, 260, 36), "1 + 2 = ?", 22, NAVY)
    img.save(out("son/zihinden_hesap.png"))
    add("son/zihinden_hesap.png")
    for rel, colour, mark in (("son/m1.png", (40, 150, 60), "ok"), ("son/m2.png", RED, "x")):
        m = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
        d = ImageDraw.Draw(m)
        d.ellipse([2, 2, 62, 62], fill=colour)
        if mark == "ok":
            d.line([(16, 34), (28, 46), (48, 20)], fill=WHITE, width=7)
        else:
            d.line([(20, 20), (44, 44)], fill=WHITE, width=7)
            d.line([(44, 20), (20, 44)], fill=WHITE, width=7)
        m.save(out(rel))
        add(rel)
    beep("son/beep-8.wav", 1320, 0.08)
    add("son/beep-8.wav")
    beep("son/alkis.wav", 660, 0.5)
    add("son/alkis.wav")
    beep("son/yanlis.wav", 220, 0.5)
    add("son/yanlis.wav")

    with open(os.path.join(HERE, "pictures.qrc"), "w", encoding="utf-8") as q:
        q.write("<RCC>\n  <qresource prefix=\"/pictures\">\n")
        for f in files:
            q.write(f"    <file>{f}</file>\n")
        q.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
