"""The sixteen victory animations: which kind each plays, and the figures that the configured kinds draw."""

from math import cos, radians, sin

CARDS = 52
(PATH, SPIRAL, GROUP_LOOP, GROUP_SWING, EXPLOSION, DROP, FOUR_CIRCLES, CROSS, EIGHT, KALEIDOSCOPE, METEORS, FOUNTAIN,
 ZIPPER, HELIX, ARROW_HEART) = range(15)


def generate():
    shows = [
        _show(PATH, positions=_star(), pathAnimDuration=9, scaleSize=0.6),
        _show(PATH, positions=_loop(lambda a: (2.6 * sin(2 * a), 3.6 * cos(a))), pathAnimDuration=7, scaleSize=0.6),
        _show(SPIRAL, moveCardsToContainersInterval=0.04, moveCardToContainerDuration=0.15, spiralIntervalAngle=24),
        _show(GROUP_LOOP, **_rings(), axisRotationDuration=6),
        _show(GROUP_SWING, **_fan(), axisRotationDuration=3, axisRotationAngle=12),
        _show(EXPLOSION, waitToGameVictoryTime=4.5),
        _show(DROP, positions=_loop(_diamond), moveCardsToContainersInterval=0.01, waitToGameVictoryTime=6.5),
        _show(FOUR_CIRCLES, axisRotationDuration=3, scaleSize=0.6),
        _show(CROSS, axisRotationDuration=4),
        _show(EIGHT, axisRotationDuration=2.6),
        _show(KALEIDOSCOPE, waitToGameVictoryTime=6),
        _show(METEORS, waitToGameVictoryTime=6),
        _show(FOUNTAIN),
        _show(ZIPPER, moveCardsToContainersInterval=0.01),
        _show(HELIX, waitToGameVictoryTime=6),
        _show(ARROW_HEART, positions=_loop(_heart), moveCardsToContainersInterval=0.01, scaleSize=0.6,
              waitToGameVictoryTime=6.2),
    ]
    for number, show in enumerate(shows, start=1):
        yield f"config/actionConfig/{number}.json", show


def _show(kind, **parameters):
    return {"animType": kind, "moveCardToContainerDuration": 0.3} | parameters


def _vector(x=0, y=0, z=0):
    return {"x": round(x, 3), "y": round(y, 3), "z": round(z, 3)}


def _ray(length, degrees, lift=0):
    """A point along a ray that is turned anticlockwise from straight up."""
    return _vector(-length * sin(radians(degrees)), length * cos(radians(degrees)) + lift)


def _loop(curve):
    return [_vector(*curve(radians(degrees))) for degrees in range(0, 361, 5)]


def _heart(a):
    return 2.8 * sin(a) ** 3, 0.4 + 0.18 * (13 * cos(a) - 5 * cos(2 * a) - 2 * cos(3 * a) - cos(4 * a))


def _diamond(a):
    reach = abs(sin(a)) + abs(cos(a))
    return 2.2 * sin(a) / reach, 0.5 + 3.2 * cos(a) / reach


def _star():
    return [_ray(1.35 if corner % 2 else 3.2, 36 * corner) for corner in range(11)]


def _places(rays, lift=0):
    return {"positions": [_ray(length, degrees, lift) for length, degrees in rays],
            "rotations": [_vector(z=degrees) for _, degrees in rays]}


def _rings():
    return _places([(radius, 360 * i / count) for count, radius in ((8, 0.9), (18, 1.85), (26, 2.8)) for i in range(count)])


def _fan():
    return _places([(radius, 13 * i - 78) for radius in (1.2, 1.8, 2.4, 3) for i in range(CARDS // 4)], lift=-1)
