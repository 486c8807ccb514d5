"""Step three: the flat omelette and the rolled one (back and front, same size)."""
from art import Doc
from _omelette import flap, flat, gloss, log, tuck_shadow
from layout import SIZE

W, H = SIZE["add_roll/omelette"]
# The roll, in game units (y up): kept fillings lie at y <= 250 and show above the front lip.
ROLL_X0, ROLL_X1 = 30, 530
ROLL_TOP, ROLL_LIP, ROLL_BOTTOM = 330, 165, 92


def pictures():
    d = Doc(W, H)
    flat(d, W / 2, H / 2, W / 2 - 12, H / 2 - 14)
    yield "add_roll/Omelettes.png", d
    roll = (ROLL_X0, ROLL_X1, H - ROLL_TOP, H - ROLL_BOTTOM, H - ROLL_LIP)
    back = Doc(W, H)
    log(back, *roll)
    gloss(back, *roll[:4])
    tuck_shadow(back, *roll)
    yield "add_roll/Omelettes_t.png", back
    front = Doc(W, H)
    flap(front, *roll)
    yield "add_roll/Omelettes_b.png", front
