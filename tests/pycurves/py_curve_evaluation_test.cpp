#include "pycurves/py_curve_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quelmar {
namespace {

PyMaterialParameters Params(int model, double p1 = 0.0, double p2 = 0.0, double p3 = 0.0,
                            double p4 = 0.0, double s6 = 0.0, double s7 = 0.0) {
  PyMaterialParameters p{};
  p[1] = p1;
  p[2] = p2;
  p[3] = p3;
  p[4] = p4;
  p[5] = model;
  p[6] = s6;
  p[7] = s7;
  return p;
}

// One node: everything EvaluatePyCurve reads but the deflection.
struct Node {
  int N = 1;
  double D = 1.0;
  double z = 0.0;
  PyMaterialParameters prm{};
  double EI = 1.0e6;
  double gamma = 0.0;
  double Pu = 100.0;
  double S = 100.0;
  double nu = 0.0;  // the massive rock's Poisson's ratio, user resistance 2
};

double Eval(const Node& n, double deflection, double multiplier = 1.0) {
  PyDirectionResistances r{n.Pu, n.Pu, n.S, n.S};
  UserPyPoints user;
  user.Resistance(2) = n.nu;
  return EvaluatePyCurve(n.N, n.D, n.z, n.prm, n.EI, n.gamma, r, user, multiplier, deflection);
}

// ---------------------------------------------------------------- nodes
// D = 1 m throughout unless said otherwise.

// API clays: eps50 = 0.004 gives yc = 2.5 * 0.004 * 1 = 0.01 m.
Node Clay(int model, int N, double Pu, double S) {
  Node n;
  n.N = N;
  n.prm = Params(model, 50.0, 0.004, 0.5);
  n.Pu = Pu;
  n.S = S;
  return n;
}
// Stiff clay without water: y50 = 2.5 * 0.004 * 1 = 0.01 m; model 5 caps
// with k z y, k = p4 = 1000, z = 2.
Node StiffClayDry(int model, int N, double z = 2.0) {
  Node n;
  n.N = N;
  n.z = z;
  n.prm = Params(model, 50.0, 0.004, 0.5, 1000.0);
  return n;
}
// Stiff clay with water: z/D = 3 gives As = 0.6, Ac = 0.3; eps50 = 0.01
// gives y50 = 0.01 m; k = p4.
Node StiffClayWet(int N, double k = 1.0e9) {
  Node n;
  n.N = N;
  n.z = 3.0;
  n.prm = Params(6, 50.0, 0.01, 50.0, k);
  return n;
}
// Elastic-plastic: E = 1e4, nu = 0.5, EI = 1e4 * 4096, so
// (E D^4 / EI)^(1/12) = (1/4096)^(1/12) = 1/2 and
// k = 0.65 * 0.5 * 1e4 / (1 - 0.25) = 4333.333 kN/m2; Pu / k = 0.023077 m.
Node ElasticPlastic(int model) {
  Node n;
  n.prm = Params(model, 30.0, 0.0, 1.0e4, 0.5);
  n.EI = 1.0e4 * 4096.0;
  return n;
}
Node Sand(int model, double p1, double p4, double z, int N = 1) {
  Node n;
  n.N = N;
  n.z = z;
  n.prm = Params(model, p1, 0.0, 0.0, p4);
  return n;
}
// Rollins: gamma' z = 20 gives x = 3; D = 1 gives Pd = 5.6; Pu = 20.
Node Liquefied(int model) {
  Node n;
  n.z = 2.0;
  n.gamma = 10.0;
  n.prm = Params(model, 10.0, 0.02);
  n.Pu = 20.0;
  n.S = 8.0;
  return n;
}
Node Cone(int model, double p2 = 0.0, double p3 = 0.0, double p4 = 0.0) {
  Node n;
  n.z = 2.0;
  n.gamma = 10.0;
  n.prm = Params(model, 5000.0, p2, p3, p4, 0.0, 5000.0);
  return n;
}
Node WeakRock(double z, double Eir) {
  Node n;
  n.z = z;
  n.prm = Params(14, 5.0, 0.0005, Eir, 50.0);
  return n;
}
// Weak calcareous rock: k = 0.65 * 1e4 / (1 - 0.25) = 8666.667, y1 = Pu/k.
Node CalcareousRock(double z) {
  Node n;
  n.z = z;
  n.prm = Params(17, 5.0, 0.0, 1.0e4, 0.5);
  return n;
}
constexpr double kY1 = 100.0 / (0.65 * 1.0e4 / 0.75);
// Weak carbonate rock: eps50 = p3 = 0.01, z/D = 3 so As = 0.6; peak 100,
// residual 40; p4 is the initial modulus.
Node CarbonateRock(double p4) {
  Node n;
  n.z = 3.0;
  n.prm = Params(18, 5.0, 30.0, 0.01, p4);
  n.S = 40.0;
  return n;
}
// C-phi soil, the worked example of the model (c' = 10, phi' = 30, Ki = 2e4,
// D = 1, z = 2, chart A = 0.9): Pm = 254.702, Pu = 116.821, yk = 0.00305323.
Node Cphi() {
  Node n;
  n.z = 2.0;
  n.prm = Params(20, 10.0, 30.0, 2.0e4);
  n.Pu = 254.702;
  n.S = 116.821;
  return n;
}
Node Linear(int model, double p3, double p4 = 0.0, double s6 = 0.0, double Pu = 40.0) {
  Node n;
  n.prm = Params(model, 0.0, 0.5, p3, p4, s6);
  n.Pu = Pu;
  n.S = Pu;
  return n;
}

struct CurveCase {
  const char* what;
  Node node;
  double y;
  double expected;
  double tol;
};

// Expected values. Linear and power-of-ratio values are worked by hand in
// the comments; the others come from this python3 evaluation of the
// published formulas (from math import *):
//   m6 static, A = 0.6, Pu = 100:  0.5*100*sqrt(0.6) = 38.72983346207417
//       at 6 A y50: 0.5*100*sqrt(3.6) - 0.055*100*5**1.25 = 53.74623832146781
//       from 18 A y50 on: 100*(0.5*sqrt(3.6) - 0.411 - 0.45) = 8.768329805051378
//   m6 cyclic, As = 0.6, Ac = 0.3, yp = 4.1*0.6*0.01 = 0.0246:
//       at 0.6 yp: 30*(1 - (1/3)**2.5) = 28.075499102701247
//       from 1.8 yp on: 0.936*30 - 0.102*100*0.0246/0.01 = 2.988
//   m8:  100*tanh(1) = 76.15941559557649 at y = Pu/E = 100/(1e4*2)
//   m27: E = 2.5*1e4*0.8**0.6*(1/0.61)**0.5 = 27998.13371693153
//   m28: E = 1000*2**0.6*(35*3.1415926/180)**3.6 = 257.05227609070903,
//        100*tanh(E*0.01/100) = 2.56995674539124
//   m9, z/D = 10: A = 0.88, B = 0.5 (static) / 0.55 (cyclic);
//       pm = B*100/0.88, m = (100 - pm)/(3/80 - 1/60), e = m*(1/60)/pm:
//       static pm = 56.81818181818182, pm*0.5**e = 37.278728823635255,
//              pm + m*(yu - ym)/2 = 78.40909090909092
//       cyclic pm = 62.5, 44.811101500494615, 81.25
//   m10: x = 3, A = 3e-7*3**6.05, B = 2.8*3**0.11, C = 2.85*3**-0.41, Pd = 5.6,
//       ylim = 0.001*(20/(Pd*A))**(1/C)/B = 0.0640577543317968,
//       Pd*A*(1000*y*B)**C = 0.6853731500058458 (y = 0.01),
//       5.678346922553671 (y = ylim/2)
//   m33: min(m10 curve, 0.5*8*(y/0.05)**(1/3)) = 0.01045851409269196 (y =
//       0.001), 0.6853731500058458 (0.01), 4 (0.05), 6.3496042078727974 (0.2)
//   m12: 2*5000**0.67*20**0.33*0.01**0.5 = 161.68874760841763
//   m13: 2*10*(5000/10)**0.5*0.01**0.6 = 28.21727026320928
//   m29: 4.2*20*(5000/20)**0.68*0.01**0.56 = 272.1939650169789
//   m16: Ki = 1e6/0.3048*exp(-0.5) = 1989929.9859338363; p(Pu/Ki) = Pu/2
//   m18: T = 40*tanh(6.6*5e4*0.01*3*0.6/40) = 40 (to double precision),
//        halfway from 6 to 6.6 As y50: (q6 + T)/2 = 46.87311916073391;
//        p4 = 100: min(40*tanh(100*3*0.1/40), 100*3*0.1) = 25.405958095491492
//   m20: the parabola meets Ki z y at yk: 2e4*2*0.00305323 = 122.1292
//   m30: r = 1: 100/(1 + 1*(1 + 0.5*exp(-2))) = 48.3636721817307
//   m31: 1e4*0.01*(1 - 0.216226689922244*log(10)) = 50.211964707759506,
//        1e4*0.0375*(1 - 0.216226689922244*log(37.5)) = 81.1202838423086
//   m32: t = 1: 100/(2 + 0.1*exp(-1)) = 49.09691275855695
//   m3 cyclic at 3 y50: 0.5/0.72*72*3**(1/3) = 72.11247851537041
//   m4 N = 10: yc = 25.6 y50; at 16 y50: 50*(16/1.6)**0.25 = 88.91397050194614
const CurveCase kCases[] = {
    // API clay RP2A static, yc = 0.01: p/Pu = 0.5, 0.72, 1 at 1, 3, 8 yc.
    {"2 static 0.5 yc", Clay(2, 1, 100, 100), 0.005, 25.0, 1e-12},
    {"2 static yc", Clay(2, 1, 100, 100), 0.01, 50.0, 1e-12},
    {"2 static 2 yc", Clay(2, 1, 100, 100), 0.02, 61.0, 1e-12},
    {"2 static 3 yc", Clay(2, 1, 100, 100), 0.03, 72.0, 1e-12},
    {"2 static 5 yc", Clay(2, 1, 100, 100), 0.05, 83.2, 1e-12},
    {"2 static 8 yc", Clay(2, 1, 100, 100), 0.08, 100.0, 1e-12},
    {"2 static 20 yc", Clay(2, 1, 100, 100), 0.2, 100.0, 0.0},
    // Cyclic, Pu = 72, S = 36: 0.5/0.72 * 72 = 50 at yc, 72 at 3 yc, down to
    // S at 15 yc: 72 - 6/12 * 36 = 54 at 9 yc.
    {"2 cyclic yc", Clay(2, 2, 72, 36), 0.01, 50.0, 1e-12},
    {"2 cyclic 3 yc", Clay(2, 2, 72, 36), 0.03, 72.0, 1e-12},
    {"2 cyclic 9 yc", Clay(2, 2, 72, 36), 0.09, 54.0, 1e-12},
    {"2 cyclic 15 yc", Clay(2, 2, 72, 36), 0.15, 36.0, 1e-12},
    {"2 cyclic 20 yc", Clay(2, 2, 72, 36), 0.2, 36.0, 0.0},
    {"2 cyclic S = Pu, 9 yc", Clay(2, 2, 72, 72), 0.09, 72.0, 1.5e-6},
    {"2 cyclic S = Pu, 20 yc", Clay(2, 2, 72, 72), 0.2, 72.0, 0.0},
    // RP2GEO adds p/Pu = 0.23, 0.33 at 0.1, 0.3 yc; cyclic the same values
    // of the cyclic Pu (0.23/0.72 * 72 = 23).
    {"23 static 0.1 yc", Clay(23, 1, 100, 100), 0.001, 23.0, 1e-12},
    {"23 static 0.2 yc", Clay(23, 1, 100, 100), 0.002, 28.0, 1e-12},
    {"23 static 0.3 yc", Clay(23, 1, 100, 100), 0.003, 33.0, 1e-12},
    {"23 static yc", Clay(23, 1, 100, 100), 0.01, 50.0, 1e-12},
    {"23 static 3 yc", Clay(23, 1, 100, 100), 0.03, 72.0, 1e-12},
    {"23 static 8 yc", Clay(23, 1, 100, 100), 0.08, 100.0, 1e-12},
    {"23 cyclic 0.1 yc", Clay(23, 2, 72, 36), 0.001, 23.0, 1e-12},
    {"23 cyclic 0.3 yc", Clay(23, 2, 72, 36), 0.003, 33.0, 1e-12},
    {"23 cyclic yc", Clay(23, 2, 72, 36), 0.01, 50.0, 1e-12},
    {"23 cyclic 3 yc", Clay(23, 2, 72, 36), 0.03, 72.0, 1e-12},
    {"23 cyclic 15 yc", Clay(23, 2, 72, 36), 0.15, 36.0, 1e-12},
    // Matlock, y50 = 0.01: 0.5 Pu (y/y50)^(1/3): 25 at y50/8, Pu at 8 y50.
    {"3 static y50/8", Clay(3, 1, 100, 100), 0.00125, 25.0, 1e-12},
    {"3 static y50", Clay(3, 1, 100, 100), 0.01, 50.0, 1e-12},
    {"3 static 8 y50", Clay(3, 1, 100, 100), 0.08, 100.0, 1e-12},
    {"3 static 20 y50", Clay(3, 1, 100, 100), 0.2, 100.0, 0.0},
    {"3 cyclic y50", Clay(3, 2, 72, 36), 0.01, 50.0, 1e-12},
    {"3 cyclic 3 y50", Clay(3, 2, 72, 36), 0.03, 72.11247851537041, 1e-11},
    {"3 cyclic 9 y50", Clay(3, 2, 72, 36), 0.09, 54.0, 1e-12},
    {"3 cyclic 15 y50", Clay(3, 2, 72, 36), 0.15, 36.0, 1e-12},
    {"3 cyclic 30 y50", Clay(3, 2, 72, 36), 0.3, 36.0, 0.0},
    {"3 cyclic Pu <= S", Clay(3, 2, 72, 80), 0.2, 72.0, 1e-12},
    // Stiff clay without water: 0.5 Pu (y/y50)^(1/4): 25 at y50/16, Pu at
    // 16 y50; cyclic N = 10: yc = 25.6 y50, 50 at 0.0625 yc.
    {"4 static y50/16", StiffClayDry(4, 1), 0.000625, 25.0, 1e-12},
    {"4 static y50", StiffClayDry(4, 1), 0.01, 50.0, 1e-12},
    {"4 static 16 y50", StiffClayDry(4, 1), 0.16, 100.0, 1e-12},
    {"4 static 30 y50", StiffClayDry(4, 1), 0.3, 100.0, 0.0},
    {"4 cyclic 1.6 y50", StiffClayDry(4, 10), 0.016, 50.0, 1e-12},
    {"4 cyclic 16 y50", StiffClayDry(4, 10), 0.16, 88.91397050194614, 1e-11},
    {"4 cyclic 25.6 y50", StiffClayDry(4, 10), 0.256, 100.0, 1e-12},
    // Model 5: min with k z y = 1000 * 2 * y: 20 at y50; none at 16 y50.
    {"5 static y50", StiffClayDry(5, 1), 0.01, 20.0, 1e-12},
    {"5 static 16 y50", StiffClayDry(5, 1), 0.16, 100.0, 1e-12},
    {"5 cyclic 25.6 y50", StiffClayDry(5, 10), 0.256, 100.0, 1e-12},
    {"5 at z = 0", StiffClayDry(5, 1, 0.0), 0.16, 0.0, 0.0},
    // Stiff clay with water (python above).
    {"6 static A y50", StiffClayWet(1), 0.006, 38.72983346207417, 1e-11},
    {"6 static 6 A y50", StiffClayWet(1), 0.036, 53.74623832146781, 1e-11},
    {"6 static 18 A y50", StiffClayWet(1), 0.108, 8.768329805051378, 1e-11},
    {"6 static beyond", StiffClayWet(1), 0.3, 8.768329805051378, 1e-11},
    {"6 static capped", StiffClayWet(1, 100.0), 0.006, 1.8, 1e-12},  // 100*3*0.006
    {"6 cyclic 0.45 yp", StiffClayWet(2), 0.45 * 0.0246, 30.0, 1e-11},
    {"6 cyclic 0.6 yp", StiffClayWet(2), 0.6 * 0.0246 * (1 - 1e-9), 28.075499102701247, 1e-7},
    {"6 cyclic 1.8 yp", StiffClayWet(2), 1.8 * 0.0246, 2.988, 1e-11},
    {"6 cyclic beyond", StiffClayWet(2), 0.3, 2.988, 1e-11},
    // Elastic-plastic: k y = 43.333 at 0.01, Pu beyond Pu/k.
    {"7 elastic", ElasticPlastic(7), 0.01, 43.333333333333333, 1e-10},
    {"7 plastic", ElasticPlastic(7), 0.05, 100.0, 0.0},
    {"11 elastic", ElasticPlastic(11), 0.01, 43.333333333333333, 1e-10},
    {"11 plastic", ElasticPlastic(11), 0.05, 100.0, 0.0},
    {"19 elastic", ElasticPlastic(19), 0.01, 43.333333333333333, 1e-10},
    {"19 plastic", ElasticPlastic(19), 0.05, 100.0, 0.0},
    // Tanh sands at y = Pu / E: Pu tanh(1).
    {"8 at Pu/E", Sand(8, 35.0, 1.0e4, 2.0), 0.005, 76.15941559557649, 1e-11},
    {"27 at Pu/E", Sand(27, 35.0, 1.0e4, 2.0), 100.0 / 27998.13371693153, 76.15941559557649, 1e-9},
    {"28 at 0.01", Sand(28, 35.0, 1000.0, 2.0), 0.01, 2.56995674539124, 1e-9},
    // Reese sand at z/D = 10, ym = D/60, yu = 3D/80.
    {"9 static ym/2", Sand(9, 35.0, 1.0e9, 10.0), 1.0 / 120.0, 37.278728823635255, 1e-10},
    {"9 static ym", Sand(9, 35.0, 1.0e9, 10.0), 1.0 / 60.0, 56.81818181818182, 1e-10},
    {"9 static mid", Sand(9, 35.0, 1.0e9, 10.0), (1.0 / 60.0 + 3.0 / 80.0) / 2, 78.40909090909092,
     1e-10},
    {"9 static yu", Sand(9, 35.0, 1.0e9, 10.0), 3.0 / 80.0, 100.0, 1e-10},
    {"9 static beyond", Sand(9, 35.0, 1.0e9, 10.0), 0.1, 100.0, 0.0},
    {"9 cyclic ym/2", Sand(9, 35.0, 1.0e9, 10.0, 2), 1.0 / 120.0, 44.811101500494615, 1e-10},
    {"9 cyclic ym", Sand(9, 35.0, 1.0e9, 10.0, 2), 1.0 / 60.0, 62.5, 1e-10},
    {"9 cyclic mid", Sand(9, 35.0, 1.0e9, 10.0, 2), (1.0 / 60.0 + 3.0 / 80.0) / 2, 81.25, 1e-10},
    // With k = 100 the line k z y = 100*10*0.01 = 10 lies below the parabola.
    {"9 capped", Sand(9, 35.0, 100.0, 10.0), 0.01, 10.0, 1e-12},
    // Rollins liquefied sand (python above); Pu = 20 beyond ylim.
    {"10 at 0.01", Liquefied(10), 0.01, 0.6853731500058458, 1e-11},
    {"10 at ylim/2", Liquefied(10), 0.0640577543317968 / 2, 5.678346922553671, 1e-10},
    {"10 at ylim", Liquefied(10), 0.0640577543317968, 20.0, 1e-9},
    {"10 beyond", Liquefied(10), 0.1, 20.0, 0.0},
    {"33 at 0.001", Liquefied(33), 0.001, 0.01045851409269196, 1e-13},
    {"33 at 0.01", Liquefied(33), 0.01, 0.6853731500058458, 1e-11},
    {"33 at y50", Liquefied(33), 0.05, 4.0, 1e-12},
    {"33 at 4 y50", Liquefied(33), 0.2, 6.3496042078727974, 1e-11},
    {"33 beyond 8 y50", Liquefied(33), 0.5, 8.0, 0.0},
    // Cone models (python above).
    {"12 at 0.01", Cone(12), 0.01, 161.68874760841763, 1e-9},
    {"13 at 0.01", Cone(13, 2.0, 0.5, 0.6), 0.01, 28.21727026320928, 1e-10},
    {"29 at 0.01", Cone(29), 0.01, 272.1939650169789, 1e-9},
    {"32 at t = 1", Sand(32, 5000.0, 0.0, 2.0), 0.0029718, 49.09691275855695, 1e-10},
    // Weak rock, yrm = 0.0005: 0.5 Pu at yrm, Pu at 16 yrm; the initial line
    // p3 kir y with kir = 100 + 400 z/(3D) near the top: 300 at z = 1.5, 500
    // below 3D (p3 = 1, y = 0.001: 0.3 and 0.5).
    {"14 yrm", WeakRock(0.0, 1.0e5), 0.0005, 50.0, 1e-12},
    {"14 16 yrm", WeakRock(0.0, 1.0e5), 0.008, 100.0, 1e-12},
    {"14 kir at 1.5 D", WeakRock(1.5, 1.0), 0.001, 0.3, 1e-14},
    {"14 kir below 3 D", WeakRock(4.0, 1.0), 0.001, 0.5, 1e-14},
    // Strong rock: 2000 Pu y/D to 0.8 Pu at 0.0004 D, then to Pu at 0.0024 D.
    {"15 0.0004 D", Linear(15, 0.0, 0.0, 0.0, 100.0), 0.0004, 80.0, 1e-12},
    {"15 0.0014 D", Linear(15, 0.0, 0.0, 0.0, 100.0), 0.0014, 90.0, 1e-12},
    {"15 0.0024 D", Linear(15, 0.0, 0.0, 0.0, 100.0), 0.0024, 100.0, 1e-12},
    {"15 beyond", Linear(15, 0.0, 0.0, 0.0, 100.0), 0.01, 100.0, 0.0},
    // Weak calcareous rock: k y below y1 = Pu/k; deep (z > 6D) stays at Pu;
    // near the surface Pu to 3 y1, 0.5 Pu at 4 y1, 0.5 - 0.4*3/6 = 0.3 Pu at
    // 7 y1, 0.1 Pu from 10 y1.
    {"17 deep elastic", CalcareousRock(7.0), 0.005, 43.333333333333333, 1e-10},
    {"17 deep 2 y1", CalcareousRock(7.0), 2 * kY1, 100.0, 0.0},
    {"17 shallow y1", CalcareousRock(1.0), kY1, 100.0, 1e-10},
    {"17 shallow 3 y1", CalcareousRock(1.0), 3 * kY1, 100.0, 1e-10},
    {"17 shallow 4 y1", CalcareousRock(1.0), 4 * kY1, 50.0, 1e-10},
    {"17 shallow 7 y1", CalcareousRock(1.0), 7 * kY1, 30.0, 1e-10},
    {"17 shallow 10 y1", CalcareousRock(1.0), 10 * kY1, 10.0, 1e-10},
    {"17 shallow 20 y1", CalcareousRock(1.0), 20 * kY1, 10.0, 1e-10},
    // Weak carbonate rock (python above); As y50 = 0.006.
    {"18 As y50", CarbonateRock(5.0e4), 0.006, 38.72983346207417, 1e-11},
    {"18 6.3 As y50", CarbonateRock(5.0e4), 6.3 * 0.006, 46.87311916073391, 1e-9},
    {"18 6.6 As y50", CarbonateRock(5.0e4), 6.6 * 0.006, 40.0, 1e-9},
    {"18 residual", CarbonateRock(5.0e4), 0.5, 40.0, 1e-9},
    {"18 residual soft", CarbonateRock(100.0), 0.1, 25.405958095491492, 1e-10},
    // C-phi soil: the parabola meets Ki z y at yk; Pm at ym; Pu from yu on.
    {"20 yk", Cphi(), 0.00305323, 122.1292, 0.01},
    {"20 ym", Cphi(), 1.0 / 60.0, 254.702, 1e-9},
    {"20 yu", Cphi(), 3.0 / 80.0, 116.821, 1e-9},
    {"20 beyond", Cphi(), 0.1, 116.821, 0.0},
    // Linear models: s6 D y; p3 D y to Pu; p3 p4 D y to Pu.
    {"21", Linear(21, 0.0, 0.0, 5000.0), 0.01, 50.0, 1e-12},
    {"24 linear", Linear(24, 1000.0), 0.03, 30.0, 1e-12},
    {"24 capped", Linear(24, 1000.0), 0.05, 40.0, 0.0},
    {"25 linear", Linear(25, 1000.0), 0.03, 30.0, 1e-12},
    {"25 capped", Linear(25, 1000.0), 0.05, 40.0, 0.0},
    {"26 linear", Linear(26, 1000.0, 0.5), 0.05, 25.0, 1e-12},
    {"26 capped", Linear(26, 1000.0, 0.5), 0.1, 40.0, 0.0},
    // Hanssen small-strain sand: k0 = 4 Gmax = 4e4, a = 0.5, b = 2 (python).
    {"30 at r = 1", Linear(30, 1.0e4, 2.0, 0.0, 100.0), 0.0025, 48.3636721817307, 1e-10},
    // Piedmont residual soil, s6 = 1e4: s6 D y to r = 0.001 (10), the log
    // reduction to r = 0.0375, held beyond.
    {"31 r = 0.001", Linear(31, 0.0, 0.0, 1.0e4), 0.001, 10.0, 1e-12},
    {"31 r = 0.01", Linear(31, 0.0, 0.0, 1.0e4), 0.01, 50.211964707759506, 1e-10},
    {"31 r = 0.0375", Linear(31, 0.0, 0.0, 1.0e4), 0.0375, 81.1202838423086, 1e-10},
    {"31 beyond", Linear(31, 0.0, 0.0, 1.0e4), 0.1, 81.1202838423086, 1e-12},
};

TEST(PyCurveEvaluation, BreakPointsOfEveryModel) {
  for (const CurveCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const double p = Eval(c.node, c.y);
    EXPECT_NEAR(p, c.expected, c.tol + 1e-15 * std::fabs(c.expected));
    // On level ground both directions have the same resistances: the curve
    // is symmetric.
    EXPECT_EQ(Eval(c.node, -c.y), p);
    // The multiplier scales the result.
    EXPECT_DOUBLE_EQ(Eval(c.node, c.y, 0.5), 0.5 * p);
  }
}

TEST(PyCurveEvaluation, EveryModelIsCoveredAndStartsAtTheOrigin) {
  std::vector<bool> seen(34, false);
  for (const CurveCase& c : kCases) seen[PyModelIdOf(c.node.prm)] = true;
  seen[16] = seen[22] = true;  // their own tests below
  for (int m = 2; m <= 33; ++m) EXPECT_TRUE(seen[m]) << "model " << m;
  for (const CurveCase& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Eval(c.node, 0.0), 0.0);
  }
}

TEST(PyCurveEvaluation, MassiveRockReadsPoissonsRatioFromSecondUserResistance) {
  // Ki = p3 / 0.3048 * D * exp(-2 nu) * (EI / (p3 D^4))^0.284 with p3 = EI =
  // 1e6, D = 1, nu = 0.25: 1989929.9859338363 (python); at y = Pu/Ki the
  // hyperbola y / (y/Pu + 1/Ki) gives Pu/2.
  Node n;
  n.prm = Params(16, 5.0, 10.0, 1.0e6, 50.0);
  n.EI = 1.0e6;
  n.nu = 0.25;
  const double Ki = 1989929.9859338363;
  EXPECT_NEAR(Eval(n, 100.0 / Ki), 50.0, 1e-9);
  EXPECT_NEAR(Eval(n, 1.0), 1.0 / (0.01 + 1.0 / Ki), 1e-9);
  // Without the ratio (0) Ki grows by e^0.5.
  n.nu = 0.0;
  EXPECT_NEAR(Eval(n, 100.0 / Ki), 100.0 / (1.0 + std::exp(-0.5)), 1e-9);
}

TEST(PyCurveEvaluation, UserCurveInterpolatesAndHoldsTheLast) {
  PyMaterialParameters prm = Params(22);
  PyDirectionResistances r{100.0, 100.0, 100.0, 100.0};
  UserPyPoints user;
  user.Count = 3;
  user.Deflection(1) = 0.01;
  user.Resistance(1) = 10.0;
  user.Deflection(2) = 0.02;
  user.Resistance(2) = 30.0;
  user.Deflection(3) = 0.05;
  user.Resistance(3) = 60.0;
  auto p = [&](double y) { return EvaluatePyCurve(1, 1.0, 2.0, prm, 1e6, 10.0, r, user, 1.0, y); };
  EXPECT_EQ(p(0.005), 0.0);          // below the first deflection
  EXPECT_DOUBLE_EQ(p(0.015), 20.0);  // halfway from 10 to 30
  EXPECT_DOUBLE_EQ(p(0.035), 45.0);  // halfway from 30 to 60
  EXPECT_DOUBLE_EQ(p(-0.035), 45.0);
  EXPECT_EQ(p(0.2), 60.0);  // the last value held
  user.Count = 1;
  EXPECT_EQ(p(0.015), 0.0);
  EXPECT_EQ(p(0.2), 0.0);
}

TEST(PyCurveEvaluation, WorkedExamples) {
  // Cyclic API clay with Pu = 72, S = 36: 72 at 3 yc, 54 at 9 yc, 36 at 20 yc.
  const Node cyc = Clay(2, 2, 72, 36);
  EXPECT_NEAR(Eval(cyc, 0.03), 72.0, 1e-13);
  EXPECT_NEAR(Eval(cyc, 0.09), 53.99999999999999, 1e-13);
  EXPECT_EQ(Eval(cyc, 0.2), 36.0);
  // With S = 72 (Pu <= S) the curve sinks by 3.9736429924275285e-08 Pu from
  // 3 to 15 yc: 72 - 2.8610229545478205e-06 at 15 yc (python), exactly 72
  // beyond.
  const Node flat = Clay(2, 2, 72, 72);
  for (double y = 0.03; y <= 0.15; y += 0.005) EXPECT_NEAR(Eval(flat, y), 72.0, 2.87e-6);
  EXPECT_NEAR(Eval(flat, 0.15), 72.0 - 2.8610229545478205e-06, 1e-12);
  EXPECT_EQ(Eval(flat, 0.1501), 72.0);
  // Stiff clay without water reaches Pu at 16 y50 static and 25.6 y50 for
  // N = 10 (log10 10 = 1), not before.
  EXPECT_EQ(Eval(StiffClayDry(4, 1), 0.1601), 100.0);
  EXPECT_LT(Eval(StiffClayDry(4, 10), 0.2559), 100.0);
  EXPECT_EQ(Eval(StiffClayDry(4, 10), 0.2561), 100.0);
  // N = 2: yc = (9.6 log10 2 + 16) y50 = 18.88988795837422 y50.
  EXPECT_NEAR(Eval(StiffClayDry(4, 2), 0.1888988795837422), 100.0, 1e-9);
  // API sand: Pu <= 0.01 gives 0; just above, the curve starts with slope
  // k z (tanh x ~ x).
  Node sand = Sand(8, 35.0, 1.0e4, 2.0);
  sand.Pu = sand.S = 0.01;
  EXPECT_EQ(Eval(sand, 0.001), 0.0);
  sand.Pu = sand.S = 0.02;
  EXPECT_NEAR(Eval(sand, 1e-12) / 1e-12, 1.0e4 * 2.0, 1e-3);
  EXPECT_EQ(Eval(Linear(30, 1.0e4, 2.0, 0.0, 0.01), 0.001), 0.0);
  // Rollins diameter factor: 10/3 D to 0.3 m, 9.240498605554532 from 2.6 m:
  // the power curve never exceeds 15 Pd below ycut.
  Node liq = Liquefied(10);
  liq.Pu = 1000.0;  // ylim far beyond 0.15: ycut = 0.15
  liq.D = 0.2;
  EXPECT_NEAR(Eval(liq, 0.149), 15.0 * 0.6666666666666667, 1e-12);
  EXPECT_EQ(Eval(liq, 0.151), 1000.0);
  liq.D = 3.0;
  EXPECT_NEAR(Eval(liq, 0.149), 15.0 * 9.240498605554532, 1e-12);
  // Strong rock at 0.0024 D from both sides.
  const Node rock = Linear(15, 0.0, 0.0, 0.0, 100.0);
  EXPECT_NEAR(Eval(rock, 0.0024 * (1 - 1e-12)), 100.0, 1e-7);
  EXPECT_EQ(Eval(rock, 0.0024 * (1 + 1e-12)), 100.0);
  // Loess at t = 1.
  EXPECT_NEAR(Eval(Sand(32, 5000.0, 0.0, 2.0), 0.0029718), 100.0 / (2.0 + 0.1 * std::exp(-1.0)),
              1e-12);
}

TEST(PyCurveEvaluation, ResistancesFollowTheDirectionOfMovement) {
  // Elastic-plastic clay, k = 4333.3: beyond both Pu/k the plateau is the
  // resistance of the direction of the deflection's sign.
  const Node n = ElasticPlastic(7);
  PyDirectionResistances r{100.0, 50.0, 100.0, 50.0};
  UserPyPoints user;
  auto p = [&](double y) {
    return EvaluatePyCurve(1, n.D, n.z, n.prm, n.EI, n.gamma, r, user, 1.0, y);
  };
  EXPECT_EQ(p(0.1), 100.0);
  EXPECT_EQ(p(-0.1), 50.0);
  // A zero deflection counts as positive.
  EXPECT_EQ(p(0.0), 0.0);
  // Cyclic soft clay takes the second resistance of the direction too:
  // beyond 15 yc the curve is S.
  const Node c = Clay(2, 2, 72, 36);
  PyDirectionResistances rc{72.0, 72.0, 36.0, 30.0};
  auto pc = [&](double y) {
    return EvaluatePyCurve(2, c.D, c.z, c.prm, c.EI, c.gamma, rc, user, 1.0, y);
  };
  EXPECT_EQ(pc(0.2), 36.0);
  EXPECT_EQ(pc(-0.2), 30.0);
}

TEST(PyCurveEvaluation, NullAndUnknownModelsGiveZero) {
  for (int model : {1, 0, 34, -5}) {
    Node n = Linear(21, 0.0, 0.0, 5000.0);
    n.prm[5] = model;
    EXPECT_EQ(Eval(n, 0.01, 3.0), 0.0) << model;
  }
  Node nan = Linear(21, 0.0, 0.0, 5000.0);
  nan.prm[5] = std::nan("");
  EXPECT_EQ(Eval(nan, 0.01), 0.0);
  // The id is read truncated: 21.9 is the elastic subgrade.
  Node frac = Linear(21, 0.0, 0.0, 5000.0);
  frac.prm[5] = 21.9;
  EXPECT_DOUBLE_EQ(Eval(frac, 0.01), 50.0);
}

TEST(PyCurveEvaluation, LoadCycleNumberBelowOneIsStatic) {
  for (int N : {0, -3}) {
    SCOPED_TRACE(N);
    Node a = StiffClayWet(N);
    Node b = StiffClayWet(1);
    for (double y : {0.003, 0.02, 0.05, 0.2}) EXPECT_EQ(Eval(a, y), Eval(b, y));
    Node c = Clay(2, N, 72, 36);
    EXPECT_EQ(Eval(c, 0.09), Eval(Clay(2, 1, 72, 36), 0.09));
    Node d = Sand(9, 35.0, 1.0e9, 1.0, N);
    EXPECT_EQ(Eval(d, 0.01), Eval(Sand(9, 35.0, 1.0e9, 1.0, 1), 0.01));
  }
}

TEST(PyCurveEvaluation, CphiSoilWithZeroResistanceAtYmIsZeroNotNaN) {
  // c' = 0 at the surface gives Pm = Pu = 0; the parabola's exponent |m| ym /
  // Pm would be 0/0.
  Node n = Cphi();
  n.Pu = 0.0;
  n.S = 0.0;
  n.z = 0.0;
  for (double y : {0.001, 0.02, 0.1}) EXPECT_EQ(Eval(n, y), 0.0);
  n.z = 1.0;
  n.S = 50.0;  // rising from 0 at ym to 50 at yu
  EXPECT_EQ(Eval(n, 0.01), 0.0);
  EXPECT_NEAR(Eval(n, 3.0 / 80.0), 50.0, 1e-9);
}

// ------------------------------------------------------- shape of the curves

struct ShapeCase {
  const char* what;
  Node node;
  std::vector<double> breaks;  // deflections where segments meet
  double jumpTol;              // allowed step at a break, as a fraction of Pu
  bool rising;                 // meant to be non-decreasing
  double yMax;
};

std::vector<ShapeCase> ShapeCases() {
  const double yc = 0.01;
  const double A = 0.6, y50w = 0.01, yp = 4.1 * 0.6 * 0.01;
  const double ym = 1.0 / 60.0, yu = 0.037500000000000006;
  return {
      {"2 static", Clay(2, 1, 100, 100), {yc, 3 * yc, 8 * yc}, 1e-12, true, 0.3},
      {"2 cyclic", Clay(2, 2, 72, 36), {yc, 3 * yc, 15 * yc}, 1e-12, false, 0.3},
      {"23 static",
       Clay(23, 1, 100, 100),
       {0.1 * yc, 0.3 * yc, yc, 3 * yc, 8 * yc},
       1e-12,
       true,
       0.3},
      {"23 cyclic",
       Clay(23, 2, 72, 36),
       {0.1 * yc, 0.3 * yc, yc, 3 * yc, 15 * yc},
       1e-12,
       false,
       0.3},
      {"3 static", Clay(3, 1, 100, 100), {8 * yc}, 1e-12, true, 0.3},
      // The cyclic soft clay steps from 0.5/0.72 * 3^(1/3) Pu down to Pu at
      // 3 y50, as the model is written; it is checked from 15 y50 only.
      {"3 cyclic", Clay(3, 2, 72, 36), {15 * yc}, 1e-12, false, 0.3},
      {"4 static", StiffClayDry(4, 1), {0.16}, 1e-12, true, 0.5},
      {"4 cyclic", StiffClayDry(4, 10), {0.256}, 1e-12, true, 0.5},
      {"5 static", StiffClayDry(5, 1), {0.16}, 1e-12, true, 0.5},
      // The published stiff-clay-with-water curve is slightly discontinuous
      // where its second and third segments meet (0.5 (6A)^0.5 - 0.055 * 5^1.25
      // against 0.5 (6A)^0.5 - 0.411) and, cyclic, at 0.6 yp (0.936 against
      // 1 - (1/3)^2.5).
      {"6 static", StiffClayWet(1), {A * y50w, 6 * A * y50w, 18 * A * y50w}, 2.3e-4, false, 0.3},
      {"6 cyclic", StiffClayWet(2), {0.6 * yp, 1.8 * yp}, 4.6e-5, false, 0.3},
      {"7", ElasticPlastic(7), {100.0 / 4333.333333333333}, 1e-12, true, 0.3},
      {"8", Sand(8, 35.0, 1.0e4, 2.0), {}, 0, true, 0.3},
      {"9 static", Sand(9, 35.0, 1.0e9, 10.0), {ym, yu}, 1e-9, true, 0.3},
      {"9 cyclic", Sand(9, 35.0, 1.0e9, 10.0, 2), {ym, yu}, 1e-9, true, 0.3},
      {"10", Liquefied(10), {0.0640577543317968}, 1e-9, true, 0.3},
      {"11", ElasticPlastic(11), {100.0 / 4333.333333333333}, 1e-12, true, 0.3},
      {"12", Cone(12), {}, 0, true, 0.3},
      {"13", Cone(13, 2.0, 0.5, 0.6), {}, 0, true, 0.3},
      {"14", WeakRock(0.0, 1.0e5), {0.008}, 1e-12, true, 0.3},
      {"15", Linear(15, 0.0, 0.0, 0.0, 100.0), {0.0004, 0.0024}, 1e-9, true, 0.3},
      {"16",
       [] {
         Node n;
         n.prm = Params(16, 5.0, 10.0, 1.0e6, 50.0);
         n.nu = 0.25;
         return n;
       }(),
       {},
       0,
       true,
       0.3},
      {"17 deep", CalcareousRock(7.0), {kY1}, 1e-9, true, 0.3},
      {"17 shallow", CalcareousRock(1.0), {kY1, 3 * kY1, 4 * kY1, 10 * kY1}, 1e-9, false, 0.3},
      {"18", CarbonateRock(5.0e4), {0.006, 0.036, 0.0396}, 1e-9, false, 0.3},
      {"19", ElasticPlastic(19), {100.0 / 4333.333333333333}, 1e-12, true, 0.3},
      {"20", Cphi(), {ym, yu}, 1e-9, false, 0.3},
      {"21", Linear(21, 0.0, 0.0, 5000.0), {}, 0, true, 0.3},
      {"24", Linear(24, 1000.0), {0.04}, 1e-12, true, 0.3},
      {"25", Linear(25, 1000.0), {0.04}, 1e-12, true, 0.3},
      {"26", Linear(26, 1000.0, 0.5), {0.08}, 1e-12, true, 0.3},
      {"27", Sand(27, 35.0, 1.0e4, 2.0), {}, 0, true, 0.3},
      {"28", Sand(28, 35.0, 1000.0, 2.0), {}, 0, true, 0.3},
      {"29", Cone(29), {}, 0, true, 0.3},
      {"30", Linear(30, 1.0e4, 2.0, 0.0, 100.0), {}, 0, true, 0.3},
      {"31", Linear(31, 0.0, 0.0, 1.0e4), {0.001, 0.0375}, 1e-9, true, 0.3},
      {"32", Sand(32, 5000.0, 0.0, 2.0), {}, 0, true, 0.3},
      {"33", Liquefied(33), {0.0640577543317968, 0.4}, 1e-9, true, 0.6},
  };
}

TEST(PyCurveEvaluation, CurvesAreContinuousAtTheirBreaks) {
  for (const ShapeCase& s : ShapeCases()) {
    SCOPED_TRACE(s.what);
    for (double b : s.breaks) {
      const double below = Eval(s.node, b * (1.0 - 1e-10));
      const double above = Eval(s.node, b * (1.0 + 1e-10));
      EXPECT_NEAR(below, above, s.jumpTol * s.node.Pu + 1e-6) << "at " << b;
    }
  }
}

TEST(PyCurveEvaluation, RisingCurvesNeverFall) {
  for (const ShapeCase& s : ShapeCases()) {
    if (!s.rising) continue;
    SCOPED_TRACE(s.what);
    double previous = 0.0;
    for (int i = 1; i <= 3000; ++i) {
      const double y = s.yMax * i / 3000.0;
      const double p = Eval(s.node, y);
      EXPECT_GE(p, previous - 1e-9) << "at y = " << y;
      EXPECT_GE(p, 0.0);
      previous = p;
    }
  }
}

TEST(PyCurveEvaluation, NodeSoilReactionsOpposeTheDeflection) {
  // Two elements of diameters 1 and 2 m, three nodes of elastic subgrade
  // (p = s6 D y, s6 = 1000): node 1 null material, node 2 moves +0.01 with
  // its positive set, node 3 (the tip, element 2's diameter) moves -0.01
  // with its negative set (s6 = 3000).
  NodePyCurveSet nullSet;
  nullSet.Parameters = Params(1);
  NodePyCurveSet pos;
  pos.Parameters = Params(21, 0.0, 0.0, 0.0, 0.0, 1000.0);
  NodePyCurveSet neg;
  neg.Parameters = Params(21, 0.0, 0.0, 0.0, 0.0, 3000.0);
  const std::vector<NodePyCurveSet> positive = {nullSet, pos, pos};
  const std::vector<NodePyCurveSet> negative = {nullSet, neg, neg};
  const std::vector<double> D = {1.0, 2.0};
  const std::vector<double> EI = {1e6, 1e6};
  const std::vector<double> multiplier = {1.0, 1.0, 0.5};
  const std::vector<double> deflection = {0.02, 0.01, -0.01};
  std::vector<double> reaction = {9.0, 9.0, 9.0};
  EvaluateNodeSoilReactions(2, 1, D, EI, positive, negative, multiplier, deflection, reaction);
  EXPECT_EQ(reaction[0], 0.0);
  EXPECT_DOUBLE_EQ(reaction[1], -1000.0 * 2.0 * 0.01);       // element 2 below node 2
  EXPECT_DOUBLE_EQ(reaction[2], 3000.0 * 2.0 * 0.01 * 0.5);  // the tip takes element 2
}

}  // namespace
}  // namespace quelmar
