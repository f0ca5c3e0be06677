#pragma once

#include "Color.h"

#include <cairo.h>

namespace art::icon {

// Small pictograms drawn centred on (cx, cy) at size s (about their width), shared by the
// interface pictures, the category tabs and the wheel.
void gem(cairo_t* cr, double cx, double cy, double s);
void ticket(cairo_t* cr, double cx, double cy, double s);
void trophy(cairo_t* cr, double cx, double cy, double s);
void star(cairo_t* cr, double cx, double cy, double s, Color c);
void heart(cairo_t* cr, double cx, double cy, double s, Color c);
void padlock(cairo_t* cr, double cx, double cy, double s, Color c);
void gear(cairo_t* cr, double cx, double cy, double s, Color c);
void arrowLeft(cairo_t* cr, double cx, double cy, double s, Color c);
void cross(cairo_t* cr, double cx, double cy, double s, Color c);
void play(cairo_t* cr, double cx, double cy, double s, Color c);
void eye(cairo_t* cr, double cx, double cy, double s);
void hanger(cairo_t* cr, double cx, double cy, double s, Color c);
void wifiOff(cairo_t* cr, double cx, double cy, double s);
void shield(cairo_t* cr, double cx, double cy, double s);
/// The pictogram of wardrobe category c (0..10) for its tab.
void category(cairo_t* cr, int c, double cx, double cy, double s);

}  // namespace art::icon
