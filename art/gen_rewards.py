"""Art of the two reward popups: the fortune paper under an opened cookie, the plate a cookie
rests on, and the light burst behind a prize. Called by gen_art.py's main()."""
import math

from style import Doc, candy, rrect, shade

RED = "#FF5A5F"
GOLD = "#FFC83D"
PAPER = "#FFFBF0"


def fortune_paper(emit_sprite):
    # A slip of fortune paper, slightly curled, with its red printed rule and lucky dots.
    d = Doc(128, 92)
    slip = ('<path d="M10,24 Q64,12 118,24 L114,72 Q64,84 14,72 Z"/>')
    inner = (f'<path d="M22,30 Q64,20 106,30" fill="none" stroke="{RED}" stroke-width="2.4" '
             f'stroke-dasharray="7 4" stroke-linecap="round" stroke-opacity="0.75"/>'
             f'<path d="M24,66 Q64,76 104,66" fill="none" stroke="{RED}" stroke-width="2.4" '
             f'stroke-dasharray="7 4" stroke-linecap="round" stroke-opacity="0.75"/>'
             f'<path d="M10,24 Q64,12 118,24 L118,40 Q64,30 10,40Z" fill="#FFFFFF" fill-opacity="0.5"/>')
    d.add(candy(d, slip, PAPER, outline=3, stroke="#E3CFA8", shadow=3, inner=inner, highlight=False))
    for x, y in [(18, 48), (110, 48)]:
        d.add(f'<circle cx="{x}" cy="{y}" r="3.2" fill="{RED}" fill-opacity="0.8"/>')
    emit_sprite("Game", "cookie_fortune_paper", d)


def cookie_plate(emit_sprite):
    # The soft round plate under each cookie of the grid, so the nine read as places to tap.
    d = Doc(118, 40)
    d.add(f'<ellipse cx="59" cy="22" rx="55" ry="15" fill="#C98A3A" fill-opacity="0.28" filter="{d.blur(2.5)}"/>',
          f'<ellipse cx="59" cy="19" rx="50" ry="13" fill="#FFE1CC"/>',
          f'<ellipse cx="59" cy="19" rx="50" ry="13" fill="none" stroke="#F2B45A" stroke-width="2.5"/>',
          f'<ellipse cx="52" cy="15" rx="26" ry="4" fill="#FFFFFF" fill-opacity="0.6"/>')
    emit_sprite("Game", "cookie_reward_plate", d)


def reward_burst(emit_sprite):
    # Sixteen soft rays around a warm glow; the popups spin it slowly behind a prize.
    s = 256
    c = s / 2
    d = Doc(s, s)
    rays = d.rgrad([(0, "#FFFFFF", 0.95), (0.35, GOLD, 0.7), (1, GOLD, 0)])
    parts = []
    n = 16
    for i in range(n):
        a0 = (i / n) * 2 * math.pi
        a1 = a0 + math.pi / n * 0.9
        r = c * 0.98
        parts.append(f"M{c},{c} L{c + r * math.cos(a0):.2f},{c + r * math.sin(a0):.2f} "
                     f"L{c + r * math.cos(a1):.2f},{c + r * math.sin(a1):.2f}Z")
    d.add(f'<path d="{" ".join(parts)}" fill="{rays}"/>')
    glow = d.rgrad([(0, "#FFFFFF", 1), (0.4, "#FFF3B0", 0.8), (1, "#FFF3B0", 0)])
    d.add(f'<circle cx="{c}" cy="{c}" r="{c * 0.55}" fill="{glow}"/>')
    emit_sprite("Game", "reward_burst", d)


def make_rewards(emit_sprite):
    fortune_paper(emit_sprite)
    cookie_plate(emit_sprite)
    reward_burst(emit_sprite)
