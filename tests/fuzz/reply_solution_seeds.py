"""Seeds the solution with the local server's replies: the first solutions of each shipped list, each after the byte
that chooses the deal of its mode, drawing one or three. The first of draw1.txt and of draw3.txt are the solutions of
the deals that the target plays: DATA OUT."""
import pathlib
import sys

import reply_seeds

LINES_PER_LIST = 4


def main(data: pathlib.Path, out: pathlib.Path) -> None:
    seeds = []
    for name, draw3 in [("draw1.txt", 0), ("draw3.txt", 1), ("journey.txt", 0), ("other.txt", 0)]:
        lines = (data / "server" / "solutions" / name).read_text().split("\n")
        for line in [line for line in lines if line.strip()][:LINES_PER_LIST]:
            deal, solution = line.split()
            seeds.append(bytes([draw3]) + reply_seeds.reply({"levelid": deal, "solution": solution}))
    reply_seeds.write(out, seeds)


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
