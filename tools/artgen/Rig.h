#pragma once

#include "Canvas.h"
#include "Color.h"
#include "Paths.h"

#include <vector>

namespace art::rig {

// The one pose every worn picture is drawn for: a front-facing girl standing on a 512 x 1024
// canvas, arms slightly out. All layers share this canvas, so they line up when drawn at the
// same position. Left/right below mean the viewer's left/right.
inline constexpr int W = 512;
inline constexpr int H = 1024;
inline constexpr double CX = 256;

inline constexpr double faceTop = 100, faceCY = 194, chinY = 284, faceHalfW = 78;
inline constexpr double eyeY = 208, eyeDX = 35, eyeRX = 19, eyeRY = 17;
inline constexpr double browY = 176, noseY = 236, mouthY = 256, cheekY = 240, cheekDX = 50;
inline constexpr double earY = 216, earDX = 76;
inline constexpr double neckTop = 262, neckBase = 322, neckHalfW = 17;
inline constexpr double shoulderY = 338, bustY = 402, waistY = 480, hipY = 556, crotchY = 610;
inline constexpr double kneeY = 790, ankleY = 948, soleY = 1004;

/// Half the torso's width at height y (neck base to crotch), measured from the centre line.
double torsoHalfW(double y);
/// The left arm's centre line (shoulder joint, elbow, wrist) for t in 0..1; mirror for the right.
P armAt(double t);
double armHalfW(double t);
/// The left leg's centre line (hip joint to ankle) for t in 0..1; mirror for the right.
P legAt(double t);
double legHalfW(double t);
/// t on the leg whose centre is at height y.
double legTAtY(double y);
inline constexpr P leftWrist{146, 600};
inline constexpr P rightWrist{366, 600};
/// Where the right hand grips a bag handle.
inline constexpr P gripPoint{367, 626};
inline constexpr P leftEye{CX - eyeDX, eyeY};
inline constexpr P rightEye{CX + eyeDX, eyeY};
inline constexpr P leftEar{CX - earDX, earY};
inline constexpr P rightEar{CX + earDX, earY};

/// The closed outline of the torso from neck base to crotch, widened by `margin`.
std::vector<P> torsoOutline(double yTop, double yBottom, double margin);
/// A sleeve (or arm covering) along the left arm from t0 to t1, widened by `margin`.
std::vector<P> armSegment(double t0, double t1, double margin);
/// A covering of the left leg from t0 to t1, widened by `margin`.
std::vector<P> legSegment(double t0, double t1, double margin);

void pathFace(cairo_t* cr);
void pathNeck(cairo_t* cr);
void pathTorso(cairo_t* cr);
void pathArm(cairo_t* cr, bool right);
void pathLeg(cairo_t* cr, bool right);
void pathFoot(cairo_t* cr, bool right);
void pathHand(cairo_t* cr, bool right);
void pathEye(cairo_t* cr, P centre);

/// One of the six skin tones (four natural ones, 2 and 3 fantasy) with the colours that go with it.
struct SkinTone {
    Color skin;
    Color shade;
    Color line;
    Color iris;
    Color brow;
    Color hair;
    Color lips;
};
inline constexpr int skinCount = 6;
SkinTone skinTone(int n);

/// The bare character with a neutral face and simple underwear ("Skin/n").
void drawBody(Canvas& c, int skin);
/// Both hands, drawn over bags so that handles sit in the grip ("Skin/hand/n").
void drawHands(Canvas& c, int skin);
/// Both eyes closed, drawn over the eyes and their make-up during a blink ("Skin/Blink/n").
void drawClosedEyes(Canvas& c, int skin);
/// Just the face features (eyes, brows, nose, mouth); part of the body.
void drawFace(cairo_t* cr, const SkinTone& tone);

}  // namespace art::rig
