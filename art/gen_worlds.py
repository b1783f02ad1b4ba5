"""Art of the worlds: each world's scenery strip (drawn over the player's background and under
the field), its decoration props, its badge for the lobby, and the banner both screens tint.
Called last by gen_art.py's main(), so the ids of every earlier picture stay as they were.

Scenery is calm and low in contrast: it sits behind the field, under the bright ball, targets
and basket. Each strip is 1280 x 400 reference pixels, standing on the bottom of the view.
"""
import math
import random

from style import Doc, candy, circle, rrect, shade, star_path

W, H = 1280, 400  # the scenery strip, reference pixels


def _wave(y0, amp, n, phase=0.0, w=W, h=H):
    """A closed hill line across the strip: n humps of height amp around y0."""
    pts = []
    for i in range(0, 65):
        x = w * i / 64
        y = y0 - amp * (0.5 + 0.5 * math.sin(phase + x / w * n * 2 * math.pi))
        pts.append(f"{x:.1f},{y:.1f}")
    return "M0," + str(h) + " L" + " L".join(pts) + f" L{w},{h}Z"


def _soft(d, body, opacity=0.92):
    return f'<g opacity="{opacity}">{body}</g>'


# --- 1. rolling meadow hills ---------------------------------------------------------------

def meadow(d):
    out = [f'<path d="{_wave(250, 70, 1.6, 0.4)}" fill="{d.vgrad([(0, "#CFF3D6"), (1, "#B6EBC4")])}"/>',
           f'<path d="{_wave(300, 55, 2.3, 2.0)}" fill="{d.vgrad([(0, "#B9EDC3"), (1, "#9FE2B0")])}"/>']
    rng = random.Random(11)
    # Round candy bushes on the far hills and dotted flower rows on the near ones.
    for i in range(9):
        x, y = rng.uniform(40, W - 40), rng.uniform(236, 290)
        r = rng.uniform(14, 22)
        # Three round tufts on one base, lit from the upper left like every candy shape.
        tufts = "".join(f'<circle cx="{x + dx * r:.0f}" cy="{y + dy * r:.0f}" r="{r * rr:.0f}"/>'
                        for dx, dy, rr in [(-0.8, 0.25, 0.75), (0, -0.2, 1.0), (0.85, 0.3, 0.7)])
        out.append(f'<g fill="#9ADDAE">{tufts}<rect x="{x - 1.5 * r:.0f}" y="{y:.0f}" width="{3 * r:.0f}" '
                   f'height="{r * 0.9:.0f}" rx="{r * 0.45:.0f}"/></g>'
                   f'<circle cx="{x - r * 0.3:.0f}" cy="{y - r * 0.55:.0f}" r="{r * 0.3:.0f}" fill="#FFFFFF" '
                   f'fill-opacity="0.3"/>')
    for i in range(40):
        x, y = rng.uniform(10, W - 10), rng.uniform(318, 390)
        col = rng.choice(["#FFB3C7", "#FFE08A", "#FFFFFF", "#C9B8FF"])
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rng.uniform(3, 5.5):.1f}" fill="{col}" fill-opacity="0.8"/>')
    out.append(f'<path d="M380,400 C420,360 520,350 560,320 C600,292 690,300 720,280" fill="none" '
               f'stroke="#F4F0DA" stroke-width="14" stroke-linecap="round" stroke-opacity="0.7"/>')
    return _soft(d, "".join(out))


# --- 2. a grove of lollipop and cotton-candy trees -------------------------------------------

def grove(d):
    out = [f'<path d="{_wave(320, 36, 1.5, 1.0)}" fill="{d.vgrad([(0, "#FFD9E8"), (1, "#FFC6DC")])}"/>']
    rng = random.Random(23)
    for layer, (count, scale, alpha) in enumerate([(7, 0.75, 0.6), (6, 1.0, 0.85)]):
        for i in range(count):
            x = (i + 0.5) * W / count + rng.uniform(-50, 50)
            base = 330 + layer * 30
            h = rng.uniform(120, 190) * scale
            out.append(f'<rect x="{x - 4 * scale:.0f}" y="{base - h:.0f}" width="{8 * scale:.0f}" height="{h:.0f}" '
                       f'rx="4" fill="#F3E6D2" fill-opacity="{alpha}"/>')
            r = rng.uniform(34, 48) * scale
            cy = base - h
            if (i + layer) % 2 == 0:
                col = rng.choice(["#FF9EC2", "#9FDCF5", "#FFD07A", "#C6B2FF"])
                out.append(f'<circle cx="{x:.0f}" cy="{cy:.0f}" r="{r:.0f}" fill="{col}" fill-opacity="{alpha}"/>')
                sw = "".join(f'<path d="M{x:.0f},{cy:.0f} m0,0 a{r * k:.0f},{r * k:.0f} 0 0 1 {r * k:.0f},{r * k:.0f}" '
                             f'fill="none" stroke="#FFFFFF" stroke-width="{5 * scale:.1f}" stroke-opacity="0.55"/>'
                             for k in (0.35, 0.7))
                out.append(sw)
            else:
                col = rng.choice(["#FFC2DD", "#D9CCFF", "#BFEFFF"])
                blobs = "".join(f'<circle cx="{x + dx * r:.0f}" cy="{cy + dy * r:.0f}" r="{r * rr:.0f}"/>'
                                for dx, dy, rr in [(0, 0, 0.8), (-0.6, 0.25, 0.6), (0.6, 0.2, 0.65), (0, -0.5, 0.6)])
                out.append(f'<g fill="{col}" fill-opacity="{alpha}">{blobs}</g>')
    out.append(f'<path d="{_wave(372, 18, 3.2, 0.3)}" fill="#FFB8D3"/>')
    return _soft(d, "".join(out))


# --- 3. the biscuit works: a cookie factory with chimneys and a conveyor ----------------------

def factory(d):
    out = [f'<path d="{_wave(330, 24, 1.2, 0.0)}" fill="#F6DDBB"/>']
    wall = "#E9C79C"
    # Sawtooth halls.
    for x0, w, h in [(120, 360, 150), (560, 300, 120), (900, 320, 165)]:
        top = 350 - h
        teeth = " ".join(f"L{x0 + k * 60 + 30:.0f},{top - 26} L{x0 + k * 60 + 60:.0f},{top}" for k in range(w // 60))
        out.append(f'<path d="M{x0},350 L{x0},{top} {teeth} L{x0 + w},{top} L{x0 + w},350Z" fill="{wall}"/>')
        for k in range(w // 60):
            out.append(f'<rect x="{x0 + 14 + k * 60}" y="{top + 26}" width="32" height="30" rx="8" fill="#FFF1DC" '
                       f'fill-opacity="0.8"/>')
    # Chimneys puffing cream clouds.
    for x, h in [(210, 230), (980, 250), (1130, 210)]:
        out.append(f'<rect x="{x}" y="{350 - h}" width="34" height="{h}" rx="6" fill="#DDB488"/>'
                   f'<rect x="{x - 4}" y="{350 - h}" width="42" height="12" rx="5" fill="#D0A373"/>')
        for k, (dx, dy, r) in enumerate([(17, -22, 16), (34, -44, 20), (58, -62, 24)]):
            out.append(f'<circle cx="{x + dx}" cy="{350 - h + dy}" r="{r}" fill="#FFFFFF" fill-opacity="{0.55 - k * 0.12:.2f}"/>')
    # The conveyor with cookies riding it.
    out.append('<rect x="0" y="352" width="1280" height="16" rx="8" fill="#C99D72"/>')
    for x in range(20, W, 40):
        out.append(f'<circle cx="{x}" cy="360" r="4" fill="#A97E55"/>')
    for x in range(60, W, 150):
        out.append(f'<ellipse cx="{x}" cy="345" rx="24" ry="9" fill="#E2AE6E"/>'
                   f'<circle cx="{x - 8}" cy="343" r="2.6" fill="#8A5A33"/><circle cx="{x + 7}" cy="346" r="2.6" '
                   f'fill="#8A5A33"/>')
    out.append(f'<path d="{_wave(384, 12, 2.0, 1.2)}" fill="#EFCB9F"/>')
    return _soft(d, "".join(out))


# --- 4. the sundae glacier: scoop mountains with drips, wafers and icicles --------------------

def glacier(d):
    out = [f'<rect x="0" y="300" width="{W}" height="100" fill="#E3F6FF"/>']
    for cx, r, col in [(140, 150, "#FFE3EC"), (430, 190, "#DDF7EA"), (760, 165, "#FFF6DD"), (1060, 200, "#E6E0FF"),
                       (1280, 140, "#FFE3EC")]:
        cy = 360
        out.append(f'<path d="M{cx - r},{cy} A{r},{r * 0.9} 0 0 1 {cx + r},{cy}Z" fill="{col}"/>')
        # Melting drips along the scoop's rim.
        drips = []
        for k in range(-3, 4):
            x = cx + k * r * 0.28
            y = cy - math.sqrt(max(0.0, 1 - (k * 0.28) ** 2)) * r * 0.9 * 0.55
            drips.append(f'<path d="M{x - 14:.0f},{y:.0f} Q{x:.0f},{y + 40:.0f} {x + 14:.0f},{y:.0f}Z"/>')
        out.append(f'<g fill="{shade(col, -0.06)}">' + "".join(drips) + "</g>")
        out.append(f'<ellipse cx="{cx - r * 0.35:.0f}" cy="{cy - r * 0.55:.0f}" rx="{r * 0.18:.0f}" ry="{r * 0.08:.0f}" '
                   f'fill="#FFFFFF" fill-opacity="0.6"/>')
    # Wafer sticks and a cherry on the tallest scoop.
    out.append('<rect x="1040" y="150" width="14" height="70" rx="4" fill="#F0D3A0" transform="rotate(18 1047 185)"/>'
               '<circle cx="430" cy="180" r="16" fill="#FFB0B8"/><path d="M430,166 Q440,140 456,134" fill="none" '
               'stroke="#B6D9A8" stroke-width="4" stroke-linecap="round"/>')
    out.append(f'<path d="{_wave(378, 14, 2.5, 0.5)}" fill="#D4F0FF"/>')
    for x in range(30, W, 90):
        out.append(f'<path d="M{x},{366} l8,0 l-4,16Z" fill="#FFFFFF" fill-opacity="0.7"/>')
    return _soft(d, "".join(out))


# --- 5. the starlight fair: a Ferris wheel, striped tents and strings of lights ---------------

def carnival(d):
    out = [f'<path d="{_wave(340, 20, 1.4, 2.0)}" fill="#D9CCF2"/>']
    # The wheel.
    cx, cy, r = 1000, 170, 140
    spokes = "".join(f'<line x1="{cx}" y1="{cy}" x2="{cx + r * math.cos(a):.0f}" y2="{cy + r * math.sin(a):.0f}"/>'
                     for a in [k * math.pi / 6 for k in range(12)])
    out.append(f'<g stroke="#B8A6E6" stroke-width="5" fill="none"><circle cx="{cx}" cy="{cy}" r="{r}"/>{spokes}'
               f'<path d="M{cx - 70},350 L{cx},{cy} L{cx + 70},350"/></g>')
    for k in range(12):
        a = k * math.pi / 6
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        col = ["#FFB3C7", "#FFE08A", "#A8E6FF", "#C9B8FF"][k % 4]
        out.append(f'<rect x="{x - 13:.0f}" y="{y:.0f}" width="26" height="22" rx="7" fill="{col}"/>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="14" fill="#FFE9A8"/>')
    # Tents.
    for x0, w, h, col in [(80, 220, 150, "#FFC2D6"), (330, 170, 115, "#BFE6FF"), (560, 240, 170, "#FFE3A3")]:
        top = 350 - h
        mid = x0 + w / 2
        stripes = "".join(f'<path d="M{mid:.0f},{top - 40} L{x0 + k * w / 6:.0f},{top + 30} '
                          f'L{x0 + (k + 1) * w / 6:.0f},{top + 30}Z" fill="#FFFFFF" fill-opacity="0.55"/>'
                          for k in range(0, 6, 2))
        out.append(f'<rect x="{x0 + 10}" y="{top + 30}" width="{w - 20}" height="{h - 30}" fill="{col}"/>'
                   f'<path d="M{mid:.0f},{top - 40} L{x0},{top + 30} L{x0 + w},{top + 30}Z" fill="{shade(col, -0.06)}"/>'
                   f'{stripes}<path d="M{mid - 22:.0f},350 Q{mid:.0f},{350 - h * 0.55:.0f} {mid + 22:.0f},350Z" '
                   f'fill="#8E7CC3" fill-opacity="0.55"/>'
                   f'<path d="M{mid:.0f},{top - 40} l0,-22 l20,8 l-20,8" fill="#FF9FB8"/>')
    # Strings of lights between the tents and the wheel.
    for (x0, y0, x1, y1) in [(190, 150, 415, 205), (415, 205, 680, 150), (680, 150, 930, 260)]:
        mx, my = (x0 + x1) / 2, max(y0, y1) + 40
        out.append(f'<path d="M{x0},{y0} Q{mx:.0f},{my:.0f} {x1},{y1}" fill="none" stroke="#B8A6E6" stroke-width="2.5"/>')
        for k in range(1, 8):
            t = k / 8
            x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
            y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * my + t * t * y1
            out.append(f'<circle cx="{x:.0f}" cy="{y + 5:.0f}" r="5.5" fill="#FFF3B0"/>')
    out.append(f'<path d="{_wave(380, 12, 2.2, 0.2)}" fill="#CDBDEE"/>')
    return _soft(d, "".join(out))


# --- 6. the jelly lagoon: a calm candy sea with gummy reefs and licorice weeds ----------------

def lagoon(d):
    out = [f'<rect x="0" y="250" width="{W}" height="150" fill="{d.vgrad([(0, "#BFF1EE"), (1, "#9EE3E6")])}"/>']
    for k, y in enumerate([262, 290, 322]):
        line = f"M0,{y} " + " ".join(f"q40,{-10 if i % 2 == 0 else 10} 80,0" for i in range(17))
        out.append(f'<path d="{line}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-opacity="{0.6 - k * 0.15:.2f}" '
                   f'stroke-linecap="round"/>')
    rng = random.Random(37)
    # Jelly-bean rocks and gummy corals on the shore line.
    for i in range(8):
        x = (i + 0.5) * W / 8 + rng.uniform(-40, 40)
        col = rng.choice(["#FFC7D9", "#FFE2A8", "#D7C9FF", "#C8F2C2"])
        out.append(f'<ellipse cx="{x:.0f}" cy="372" rx="{rng.uniform(34, 54):.0f}" ry="20" fill="{col}"/>'
                   f'<ellipse cx="{x - 14:.0f}" cy="364" rx="12" ry="5" fill="#FFFFFF" fill-opacity="0.5"/>')
        if i % 2:
            h = rng.uniform(60, 90)
            out.append(f'<path d="M{x + 30:.0f},372 C{x + 10:.0f},{372 - h * 0.5:.0f} {x + 50:.0f},{372 - h * 0.7:.0f} '
                       f'{x + 28:.0f},{372 - h:.0f}" fill="none" stroke="#7FCFB7" stroke-width="8" '
                       f'stroke-linecap="round" stroke-opacity="0.8"/>')
    for i in range(14):
        x, y = rng.uniform(20, W - 20), rng.uniform(270, 340)
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rng.uniform(3, 7):.1f}" fill="none" stroke="#FFFFFF" '
                   f'stroke-width="2" stroke-opacity="0.6"/>')
    out.append(f'<path d="{_wave(388, 10, 2.0, 0.8)}" fill="#FFE9C4"/>')
    return _soft(d, "".join(out))


# --- props: small candy pieces standing on the ground or floating, never in the ball's way ----

def prop_doc(w, h):
    return Doc(w, h)


def _prop_flower(col):
    d = prop_doc(48, 72)
    d.add(f'<rect x="22" y="30" width="5" height="40" rx="2.5" fill="#7ED39A"/>'
          f'<ellipse cx="16" cy="54" rx="9" ry="5" fill="#7ED39A" transform="rotate(-25 16 54)"/>')
    petals = "".join(f'<circle cx="{24 + 11 * math.cos(a):.1f}" cy="{24 + 11 * math.sin(a):.1f}" r="8"/>'
                     for a in [k * math.pi * 2 / 5 - math.pi / 2 for k in range(5)])
    d.add(f'<g fill="{col}" stroke="{shade(col, -0.3)}" stroke-width="2">{petals}</g>',
          f'<circle cx="24" cy="24" r="7" fill="#FFE08A" stroke="#E0B040" stroke-width="2"/>')
    return d


def _prop_mushroom():
    d = prop_doc(64, 64)
    d.add(candy(d, rrect(22, 30, 20, 30, 8), "#FFF3E0", outline=2.5, shadow=0, hl_box=(22, 30, 20, 30)))
    d.add(candy(d, '<path d="M4,36 C4,8 60,8 60,36 Z"/>', "#FF8FB1", outline=3, shadow=2, hl_box=(4, 10, 56, 26)))
    for x, y, r in [(20, 24, 4), (36, 18, 3.5), (46, 28, 3)]:
        d.add(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" fill-opacity="0.9"/>')
    return d


def _prop_cloud(col="#FFFFFF"):
    d = prop_doc(120, 60)
    blobs = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in [(34, 36, 20), (58, 26, 24), (84, 36, 20)])
    d.add(f'<g fill="{col}" fill-opacity="0.85">{blobs}<rect x="20" y="34" width="80" height="20" rx="10"/></g>')
    return d


def _prop_lollipop(col):
    d = prop_doc(56, 110)
    d.add(f'<rect x="25" y="46" width="6" height="62" rx="3" fill="#FFF6E8" stroke="#E6D2B5" stroke-width="1.5"/>')
    d.add(candy(d, circle(28, 28, 24), col, outline=3, shadow=0, hl_box=(4, 4, 48, 48)))
    d.add(f'<path d="M28,28 m-14,0 a14,14 0 1 1 14,14 a8,8 0 1 1 -8,-8" fill="none" stroke="#FFFFFF" '
          f'stroke-width="3.5" stroke-opacity="0.85" stroke-linecap="round"/>')
    return d


def _prop_cane():
    d = prop_doc(48, 110)
    d.add('<path d="M14,108 L14,30 A12,12 0 0 1 38,30 L38,38" fill="none" stroke="#B8405E" stroke-width="14" '
          'stroke-linecap="round"/>')
    d.add('<path d="M14,108 L14,30 A12,12 0 0 1 38,30 L38,38" fill="none" stroke="#FFFFFF" stroke-width="10" '
          'stroke-linecap="round"/>')
    d.add('<path d="M14,108 L14,30 A12,12 0 0 1 38,30 L38,38" fill="none" stroke="#FF6F8F" stroke-width="10" '
          'stroke-dasharray="8 8" stroke-linecap="butt"/>')
    return d


def _prop_gumdrop(col):
    d = prop_doc(56, 52)
    d.add(candy(d, '<path d="M6,48 C6,8 50,8 50,48 Z"/>', col, outline=3, shadow=0, hl_box=(6, 10, 44, 38)))
    for x, y in [(18, 30), (30, 22), (38, 36), (24, 40)]:
        d.add(f'<circle cx="{x}" cy="{y}" r="2.2" fill="#FFFFFF" fill-opacity="0.85"/>')
    return d


def _prop_cookie_stack():
    d = prop_doc(72, 76)
    for k, y in enumerate([56, 38, 20]):
        d.add(candy(d, f'<ellipse cx="36" cy="{y}" rx="30" ry="12"/>', "#E6B273", outline=3, shadow=0,
                    hl_box=(6, y - 12, 60, 24)))
        for dx, dy in [(-12, -2), (4, 2), (15, -3)]:
            d.add(f'<circle cx="{36 + dx}" cy="{y + dy}" r="2.6" fill="#7A4A26"/>')
    return d


def _prop_milk():
    d = prop_doc(48, 84)
    d.add(candy(d, '<path d="M12,30 L12,78 Q12,82 16,82 L32,82 Q36,82 36,78 L36,30 L30,18 L30,8 L18,8 L18,18 Z"/>',
                "#FFFFFF", outline=3, stroke="#BFD3E6", shadow=0, hl_box=(12, 8, 24, 74)))
    d.add('<rect x="12" y="44" width="24" height="18" fill="#8FD3FF" fill-opacity="0.8"/>'
          '<rect x="17" y="6" width="14" height="6" rx="2" fill="#FF8FB1"/>')
    return d


def _prop_gear():
    d = prop_doc(64, 64)
    teeth = "".join(f'<rect x="28" y="2" width="8" height="14" rx="2" transform="rotate({k * 45} 32 32)"/>'
                    for k in range(8))
    d.add(f'<g fill="#D7B48A" stroke="#B48C5E" stroke-width="2">{teeth}<circle cx="32" cy="32" r="20"/></g>',
          '<circle cx="32" cy="32" r="7" fill="#FFF3DF"/>')
    return d


def _prop_cone(col):
    d = prop_doc(56, 100)
    d.add(candy(d, '<path d="M10,44 L28,98 L46,44 Z"/>', "#F0C27A", outline=3, shadow=0, hl_box=(10, 44, 36, 54)))
    d.add('<path d="M16,54 L40,54 M20,66 L36,66 M24,78 L32,78" stroke="#C9954A" stroke-width="2"/>')
    d.add(candy(d, circle(28, 32, 20), col, outline=3, shadow=0, hl_box=(8, 12, 40, 40)))
    d.add('<circle cx="28" cy="10" r="6" fill="#FF5A7A" stroke="#C23355" stroke-width="2"/>')
    return d


def _prop_popsicle(col):
    d = prop_doc(44, 100)
    d.add('<rect x="18" y="64" width="8" height="34" rx="4" fill="#F0D3A0" stroke="#C9A46A" stroke-width="1.5"/>')
    d.add(candy(d, rrect(6, 6, 32, 64, 16), col, outline=3, shadow=0, hl_box=(6, 6, 32, 64)))
    d.add('<path d="M6,30 L38,22" stroke="#FFFFFF" stroke-width="4" stroke-opacity="0.7"/>')
    return d


def _prop_snowflake():
    d = prop_doc(48, 48)
    arms = "".join(f'<g transform="rotate({k * 60} 24 24)"><line x1="24" y1="24" x2="24" y2="4"/>'
                   f'<line x1="24" y1="10" x2="19" y2="6"/><line x1="24" y1="10" x2="29" y2="6"/></g>'
                   for k in range(6))
    d.add(f'<g stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" stroke-opacity="0.9">{arms}</g>')
    return d


def _prop_balloons():
    d = prop_doc(80, 120)
    for x, y, col in [(24, 34, "#FF8FB1"), (56, 30, "#8FD3FF"), (40, 18, "#FFD97A")]:
        d.add(f'<path d="M{x},{y + 22} Q{x + 4},{y + 60} 40,116" fill="none" stroke="#B8A6E6" stroke-width="1.6"/>')
        d.add(candy(d, f'<ellipse cx="{x}" cy="{y}" rx="16" ry="20"/>', col, outline=2.5, shadow=0,
                    hl_box=(x - 16, y - 20, 32, 40)))
    return d


def _prop_popcorn():
    d = prop_doc(60, 76)
    kernels = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>'
                      for x, y, r in [(16, 22, 9), (30, 16, 10), (44, 22, 9), (22, 10, 7), (38, 8, 7)])
    d.add(f'<g fill="#FFF6DA" stroke="#E8CF8A" stroke-width="2">{kernels}</g>')
    d.add(candy(d, '<path d="M8,26 L52,26 L46,74 L14,74 Z"/>', "#FFFFFF", outline=3, stroke="#E0566F", shadow=0,
                inner='<rect x="16" y="20" width="8" height="60" fill="#FF6F8F"/>'
                      '<rect x="36" y="20" width="8" height="60" fill="#FF6F8F"/>',
                hl_box=(8, 26, 44, 48)))
    return d


def _prop_lamp():
    d = prop_doc(40, 120)
    d.add('<rect x="17" y="26" width="6" height="92" rx="3" fill="#8E7CC3"/>'
          '<rect x="10" y="112" width="20" height="8" rx="4" fill="#8E7CC3"/>')
    d.add(f'<circle cx="20" cy="20" r="18" fill="#FFF3B0" fill-opacity="0.45" filter="{d.blur(3)}"/>')
    d.add(candy(d, circle(20, 20, 11), "#FFE98A", outline=2.5, shadow=0, hl_box=(9, 9, 22, 22)))
    return d


def _prop_star(col):
    d = prop_doc(48, 48)
    d.add(candy(d, f'<path d="{star_path(24, 25, 20, 9)}"/>', col, outline=2.5, shadow=0, hl_box=(4, 5, 40, 40)))
    return d


def _prop_jellyfish(col):
    d = prop_doc(60, 84)
    for k in range(4):
        x = 14 + k * 11
        d.add(f'<path d="M{x},34 q6,12 0,24 q-6,12 0,24" fill="none" stroke="{shade(col, -0.15)}" stroke-width="4" '
              f'stroke-linecap="round" stroke-opacity="0.8"/>')
    d.add(candy(d, '<path d="M6,38 C6,4 54,4 54,38 Q42,32 30,38 Q18,32 6,38 Z"/>', col, outline=3, shadow=0,
                hl_box=(6, 6, 48, 32)))
    d.add('<circle cx="22" cy="24" r="2.6" fill="#3A3F58"/><circle cx="38" cy="24" r="2.6" fill="#3A3F58"/>'
          '<path d="M26,30 Q30,33 34,30" fill="none" stroke="#3A3F58" stroke-width="2" stroke-linecap="round"/>')
    return d


def _prop_coral(col):
    d = prop_doc(64, 80)
    d.add(f'<path d="M32,78 L32,40 M32,56 L16,34 M32,50 L48,28 M16,34 L10,18 M16,34 L24,16 M48,28 L56,14" '
          f'fill="none" stroke="{shade(col, -0.3)}" stroke-width="12" stroke-linecap="round"/>')
    d.add(f'<path d="M32,78 L32,40 M32,56 L16,34 M32,50 L48,28 M16,34 L10,18 M16,34 L24,16 M48,28 L56,14" '
          f'fill="none" stroke="{col}" stroke-width="8" stroke-linecap="round"/>')
    return d


def _prop_shell():
    d = prop_doc(60, 48)
    d.add(candy(d, '<path d="M6,44 C6,6 54,6 54,44 Z"/>', "#FFD3C2", outline=3, shadow=0, hl_box=(6, 8, 48, 36)))
    d.add('<path d="M30,44 L30,12 M30,44 L16,16 M30,44 L44,16 M30,44 L8,30 M30,44 L52,30" stroke="#F2A78F" '
          'stroke-width="2.2"/>')
    return d


# The props each world's table places, by sprite name: reference size (w, h) is the SVG's.
PROPS = [
    [("world_prop_flower_pink", lambda: _prop_flower("#FF9EC2")), ("world_prop_flower_violet", lambda: _prop_flower("#C6B2FF")),
     ("world_prop_mushroom", _prop_mushroom), ("world_prop_cloud", _prop_cloud)],
    [("world_prop_lollipop_pink", lambda: _prop_lollipop("#FF8FB1")), ("world_prop_lollipop_sky", lambda: _prop_lollipop("#7FD1FF")),
     ("world_prop_cane", _prop_cane), ("world_prop_gumdrop", lambda: _prop_gumdrop("#B9F0A0"))],
    [("world_prop_cookies", _prop_cookie_stack), ("world_prop_milk", _prop_milk), ("world_prop_gear", _prop_gear),
     ("world_prop_steam", lambda: _prop_cloud("#FFF6EA"))],
    [("world_prop_cone_pink", lambda: _prop_cone("#FFC2D6")), ("world_prop_cone_mint", lambda: _prop_cone("#BFF0DA")),
     ("world_prop_popsicle", lambda: _prop_popsicle("#B7E3FF")), ("world_prop_snowflake", _prop_snowflake)],
    [("world_prop_balloons", _prop_balloons), ("world_prop_popcorn", _prop_popcorn), ("world_prop_lamp", _prop_lamp),
     ("world_prop_star", lambda: _prop_star("#FFE98A"))],
    [("world_prop_jelly_pink", lambda: _prop_jellyfish("#FFB3CF")), ("world_prop_jelly_violet", lambda: _prop_jellyfish("#CDB8FF")),
     ("world_prop_coral", lambda: _prop_coral("#FF9F9F")), ("world_prop_shell", _prop_shell)],
]

SCENERY = [meadow, grove, factory, glacier, carnival, lagoon]
# Badge colours: the banner tint of each world in WorldInfo.json.
BADGES = ["#5CC98A", "#FF7FAE", "#D99A52", "#5BBDEB", "#8E74E0", "#35BFB8"]


def _badge(i, col):
    d = Doc(56, 56)
    d.add(candy(d, circle(28, 28, 24), col, outline=3.5, shadow=2, hl_box=(4, 4, 48, 48)))
    w = "#FFFFFF"
    icons = [
        f'<path d="M12,38 Q20,22 28,30 Q36,18 44,38 Z" fill="{w}"/>',                           # hills
        f'<circle cx="28" cy="22" r="9" fill="{w}"/><rect x="26" y="28" width="4" height="14" rx="2" fill="{w}"/>',  # lollipop
        f'<path d="M14,40 L14,24 L21,29 L21,24 L28,29 L28,20 L34,20 L34,29 L42,24 L42,40 Z" fill="{w}"/>',  # factory
        f'<circle cx="28" cy="22" r="8" fill="{w}"/><path d="M21,26 L28,42 L35,26 Z" fill="{w}"/>',       # cone
        f'<circle cx="28" cy="26" r="11" fill="none" stroke="{w}" stroke-width="3"/>'
        f'<path d="M22,42 L28,26 L34,42" fill="none" stroke="{w}" stroke-width="3"/>',                  # wheel
        f'<path d="M16,30 C16,16 40,16 40,30 Q34,27 28,30 Q22,27 16,30 Z" fill="{w}"/>'
        f'<path d="M21,31 l0,9 M28,31 l0,10 M35,31 l0,9" stroke="{w}" stroke-width="3" stroke-linecap="round"/>',  # jelly
    ]
    d.add(icons[i])
    return d


def _banner():
    # A white pill the screens tint with the world's colour (9-slice).
    d = Doc(160, 64)
    d.add(f'<rect x="4" y="7" width="152" height="54" rx="27" fill="#3A3F58" fill-opacity="0.18" filter="{d.blur(2)}"/>',
          '<rect x="4" y="4" width="152" height="54" rx="27" fill="#FFFFFF"/>',
          '<rect x="4" y="4" width="152" height="54" rx="27" fill="none" stroke="#000000" stroke-opacity="0.12" '
          'stroke-width="3"/>',
          '<rect x="22" y="10" width="60" height="7" rx="3.5" fill="#FFFFFF" fill-opacity="0.7"/>')
    return d


def make_worlds(emit_sprite, emit_texture):
    for i, draw in enumerate(SCENERY):
        d = Doc(W, H)
        d.add(draw(d))
        emit_texture(f"Bg/scenery0{i}", d, W * 3 // 2, H * 3 // 2)
    for props in PROPS:
        for name, make in props:
            emit_sprite("World", name, make())
    for i, col in enumerate(BADGES):
        emit_sprite("World", f"world_badge_{i}", _badge(i, col))
    emit_sprite("World", "world_banner", _banner(), border=[32, 30, 32, 30])
