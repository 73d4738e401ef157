// What share of a screenshot has the board's colours: the cream of the tiles and the green of
// the ground under the default skin. Decoded by the browser itself, on a 2D canvas of its own.
import fs from "node:fs";

export async function boardShare(page, file) {
  const url = "data:image/png;base64," + fs.readFileSync(file).toString("base64");
  return page.evaluate(async (source) => {
    const image = new Image();
    image.src = source;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    let tiles = 0, ground = 0;
    for (let i = 0; i < data.length; i += 4) {
      const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
      if (r > 200 && g > 185 && b > 140 && r - b > 20 && r >= g) ++tiles;
      else if (g > r + 25 && g > b + 25) ++ground;
    }
    const pixels = data.length / 4;
    return { tiles: tiles / pixels, ground: ground / pixels };
  }, url);
}
