#include "code/people/injury_types.h"

// id, area, weight, base days, extra days, percent out, can recur, class.
const INJURY_TYPE injury_types[injury_type_count] = {
    {0, 0, 6, 1, 3, 50, 0, -1},  // cold
    {1, 0, 7, 2, 5, 80, 0, 0},  // flu
    {2, 0, 8, 2, 5, 80, 0, 0},  // virus
    {3, 0, 9, 2, 5, 80, 0, 0},  // food poisoning
    {4, 0, 80, 170, 20, 90, 0, 2},  // serious viral infection
    {5, 1, 6, 15, 25, 60, 0, 0},  // twisted ankle
    {6, 1, 6, 10, 20, 60, 0, 0},  // sprained ankle
    {7, 1, 6, 10, 15, 60, 0, 0},  // damaged foot
    {8, 1, 6, 10, 10, 40, 0, 0},  // stubbed toe
    {9, 1, 6, 5, 10, 60, 0, 0},  // damaged heel
    {10, 1, 7, 10, 15, 60, 0, 1},  // broken toe
    {11, 1, 7, 15, 30, 60, 1, 1},  // strained ankle ligaments
    {12, 1, 8, 20, 40, 60, 1, 2},  // damaged achilles tendon
    {13, 1, 8, 30, 150, 60, 1, 2},  // torn ankle ligaments
    {14, 1, 8, 60, 150, 60, 0, 2},  // broken ankle
    {15, 1, 8, 60, 60, 60, 0, 2},  // broken foot
    {16, 2, 6, 3, 11, 20, 0, 0},  // bruised shin
    {17, 2, 6, 15, 25, 60, 1, 0},  // calf strain
    {18, 2, 7, 30, 65, 60, 1, 2},  // torn calf muscle
    {19, 2, 7, 5, 16, 60, 0, 1},  // gashed leg
    {20, 2, 8, 25, 100, 60, 1, 2},  // shin splints
    {21, 2, 8, 90, 170, 60, 0, 2},  // broken leg
    {22, 3, 6, 10, 15, 60, 0, 0},  // twisted knee
    {23, 3, 7, 10, 20, 60, 1, 1},  // strained knee ligaments
    {24, 3, 8, 20, 40, 60, 0, 2},  // damaged knee cap
    {25, 3, 8, 10, 35, 60, 1, 2},  // damaged knee cartilage
    {26, 3, 8, 50, 60, 60, 1, 2},  // torn knee ligaments
    {27, 3, 9, 180, 180, 60, 1, 2},  // damaged cruciate ligaments
    {28, 4, 6, 15, 25, 60, 1, 1},  // pulled hamstring
    {29, 4, 6, 3, 10, 60, 0, 0},  // bruised thigh
    {30, 4, 6, 5, 20, 60, 1, 0},  // thigh strain
    {31, 4, 7, 50, 45, 60, 1, 2},  // torn hamstring
    {32, 4, 7, 3, 5, 60, 0, 1},  // dead leg
    {33, 4, 7, 5, 12, 60, 0, 1},  // gashed leg
    {34, 4, 8, 90, 100, 60, 0, 2},  // broken leg
    {35, 5, 6, 15, 25, 60, 1, 0},  // groin strain
    {36, 5, 7, 50, 45, 60, 1, 1},  // torn groin muscle
    {37, 5, 7, 20, 100, 60, 1, 2},  // hip injury
    {38, 5, 50, 90, 150, 60, 0, 2},  // broken pelvis
    {39, 6, 6, 3, 5, 0, 0, 0},  // bruised rib
    {40, 6, 6, 5, 20, 50, 0, 0},  // chest injury
    {41, 6, 6, 10, 10, 60, 1, 1},  // back strain
    {42, 6, 7, 20, 40, 60, 0, 1},  // fractured ribs
    {43, 6, 7, 20, 40, 60, 0, 2},  // broken ribs
    {44, 6, 9, 45, 180, 60, 1, 2},  // slipped disc
    {45, 6, 9, 45, 290, 60, 1, 2},  // damaged spine
    {46, 7, 6, 1, 5, 0, 0, 0},  // stubbed finger
    {47, 7, 7, 1, 5, 0, 0, 0},  // cut hand
    {48, 7, 7, 3, 5, 0, 0, 1},  // broken finger
    {49, 7, 8, 10, 10, 50, 0, 2},  // broken hand
    {50, 8, 6, 3, 3, 0, 0, 0},  // sprained wrist
    {51, 8, 6, 5, 5, 0, 0, 0},  // strained wrist
    {52, 8, 6, 5, 10, 30, 0, 1},  // damaged elbow
    {53, 8, 7, 20, 15, 30, 0, 1},  // fractured wrist
    {54, 8, 8, 3, 5, 60, 0, 1},  // gashed arm
    {55, 8, 8, 20, 15, 60, 0, 1},  // fractured arm
    {56, 8, 8, 20, 30, 60, 0, 2},  // broken wrist
    {57, 8, 8, 20, 30, 60, 0, 2},  // broken arm
    {58, 9, 6, 5, 25, 60, 0, 0},  // damaged shoulder
    {59, 9, 8, 5, 10, 20, 1, 1},  // dislocated shoulder
    {60, 9, 8, 20, 45, 60, 0, 2},  // broken shoulder
    {61, 10, 6, 5, 10, 30, 0, 0},  // strained neck
    {62, 10, 6, 10, 25, 60, 0, 1},  // damaged neck
    {63, 10, 8, 30, 45, 60, 0, 2},  // broken collarbone
    {64, 11, 6, 5, 5, 10, 0, 0},  // bruised head
    {65, 11, 6, 3, 10, 10, 0, 0},  // facial injury
    {66, 11, 7, 3, 10, 40, 0, 0},  // gashed head
    {67, 11, 7, 3, 10, 20, 0, 0},  // bruised jaw
    {68, 11, 7, 3, 6, 40, 0, 0},  // concussion
    {69, 11, 7, 3, 6, 30, 0, 0},  // broken nose
    {70, 11, 8, 20, 20, 60, 0, 1},  // fractured jaw
    {71, 11, 8, 20, 20, 60, 0, 1},  // dislocated jaw
    {72, 11, 8, 20, 20, 60, 0, 1},  // fractured cheekbone
    {73, 11, 8, 20, 60, 60, 0, 2},  // broken cheekbone
    {74, 11, 8, 20, 60, 60, 0, 2},  // broken jaw
    {75, 11, 9, 60, 180, 60, 0, 2},  // fractured skull
    {76, 3, 100, 14, 90, 60, 1, 2},  // arthritis
    {77, 12, 0, 3, 4, 0, 0, 3},  // faith healing
    {78, 12, 0, 14, 14, 50, 0, 3},  // physiotherapy
    {79, 12, 0, 60, 120, 25, 0, 3},  // surgery
    {80, 12, 0, 210, 120, 25, 0, 3},  // radiotherapy
    {81, 12, 0, 14, 0, 25, 0, 3},  // holiday
};

const BODY_AREA_RANGE body_area_ranges[body_area_count] = {
    {0, 0, 4}, {1, 5, 15}, {2, 16, 21}, {3, 22, 27}, {4, 28, 34}, {5, 35, 38},
    {6, 39, 45}, {7, 46, 49}, {8, 50, 57}, {9, 58, 60}, {10, 61, 63}, {11, 64, 75}};

const INJURY_TYPE* find_injury_type(int type)
{
    return type >= 0 && type < injury_type_count ? &injury_types[type] : nullptr;
}
