#pragma once

#include "Paint.h"
#include "Rig.h"

#include <functional>
#include <vector>

namespace art::garment {

// Shape builders for clothes, all measured on the rig so every garment fits the same body.

enum class Neck { Crew, VNeck, Scoop, Straight, Sweetheart, OffShoulder, Boat };

/// The closed outline of a top from its neckline down to `hemY`, `margin` px off the body;
/// `hemDip` bows the hem down at the centre.
std::vector<P> bodice(Neck neck, double hemY, double margin, double hemDip = 0);
/// A sleeve on the left arm from t0 to t1 (0 = shoulder, 1 = wrist); `margin(t)` is its looseness.
std::vector<P> sleeve(double t0, double t1, const std::function<double(double)>& margin);
/// A skirt from the waist line `topY` to `hemY`, `hemHalfW` wide at the hem on each side.
std::vector<P> skirt(double topY, double hemY, double hemHalfW, double margin = 3, int scallops = 0,
                     double scallopDepth = 0);
/// One trouser leg (left) from the hip down to t1 on the leg, widening from `marginTop` to `marginBottom`.
std::vector<P> trouserLeg(double t1, double marginTop, double marginBottom);
/// The seat of trousers or shorts: hips from `topY` to the crotch.
std::vector<P> seat(double topY, double margin);

/// Fills a shape given as points, smoothing corners by `tension` (0 = sharp).
void shape(cairo_t* cr, const std::vector<P>& pts, const Style& style, double tension = 0.5);
/// The same on both sides: `left` and its mirror image.
void pair(cairo_t* cr, const std::vector<P>& left, const Style& style, double tension = 0.5);
/// A seam or fold line.
void seam(cairo_t* cr, const std::vector<P>& pts, Color c, double width = 2.0, bool dashed = false);
/// A round button.
void button(cairo_t* cr, P at, double r, Color c);

}  // namespace art::garment
