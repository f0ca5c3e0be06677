#!/usr/bin/env bash
# Authors the eleven wardrobe category assets from the generated pictures, once: the points are
# drawn with a fixed seed per category and the result is committed under content/assets.
# usage: tools/catalogue/make-assets.sh CATALOGUE_BINARY RESOURCE_ROOT [ASSETS_DIR]
set -euo pipefail
tool=$1
resources=$2
assets=${3:-$(dirname "$0")/../../content/assets}

# name id minScore maxScore minCost maxCost offset(x,y,z in world units, rig centre at 0,0)
categories=(
  "Tops 0 20 60 150 400 0,0.62,0"
  "Hair 1 15 45 100 300 0,3.62,0"
  "Shoes 2 10 35 80 250 0,-4.63,0"
  "Bags 3 5 30 80 250 1.11,-1.88,0"
  "Necklaces 4 5 30 60 200 0,1.67,0"
  "Earrings 5 5 25 50 180 0,2.81,0"
  "Headwear 6 10 35 80 250 0,4.17,0"
  "Lips 7 5 25 40 150 0,2.56,0"
  "Eyes 8 5 25 40 150 0,3.12,0"
  "Cheeks 9 5 20 40 120 0,2.72,0"
  "Lashes 10 5 20 40 120 0,3.17,0"
)

for entry in "${categories[@]}"; do
  read -r name id lo hi costLo costHi offset <<<"$entry"
  file="$assets/$name.json"
  rm -f "$file"
  "$tool" create "$name" --id "$id" --min-score "$lo" --max-score "$hi" --min "$costLo" --max "$costHi" \
    --offset "$offset" --assets "$assets" >/dev/null
  "$tool" getData "$file" --resources "$resources"
  "$tool" getBtnSprites "$file" --resources "$resources"
  "$tool" adjustPoints "$file" --seed $((2024 + id))
  "$tool" setUnlockCoins "$file" --seed $((4048 + id))
  "$tool" setFourItemsUnlock "$file"
done
"$tool" check --resources "$resources" --assets "$assets"
