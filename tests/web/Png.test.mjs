// node --test tests/web/Png.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { comparePixels, withinTolerance } from "./Png.mjs";

const image = (width, height, fill = 100) => ({ width, height, rgba: new Uint8Array(width * height * 4).fill(fill) });

test("a comparison is within the tolerance only for a few pixels off by at most 2/255", () => {
  const cases = [
    // pixels changed, by how much, within?
    { changed: 0, by: 0, within: true },
    { changed: 5, by: 2, within: true },   // 0.5 % of 1000 pixels
    { changed: 6, by: 1, within: false },  // one pixel too many
    { changed: 1, by: 3, within: false },  // one pixel too far off
  ];
  for (const { changed, by, within } of cases) {
    const a = image(40, 25), b = image(40, 25);
    for (let p = 0; p < changed; p++) b.rgba[p * 4 + 1] += by;
    const d = comparePixels(a, b);
    assert.equal(d.differing, changed ? changed : 0);
    assert.equal(withinTolerance(d, 1000), within, `${changed} pixels by ${by}`);
  }
});

test("pictures of different sizes never match", () => {
  assert.equal(withinTolerance(comparePixels(image(4, 4), image(4, 5)), 16), false);
});
