/*
 * Holds the table behind catalogue() and the launcher's own entry, and turns an entry into the
 * tab-separated line printed for scripts. The menu starts a group heading wherever the group
 * changes, so entries of one group sit together. catalogue_line joins the entry's strings with the
 * words from loop_name, ending_name and buttons_name, and append_piece puts separators only
 * between pieces.
 */
#include "catalogue.h"

#include <utility>

namespace {

// The menu compares these by content, so each group needs one spelling throughout.
constexpr std::string_view Vectors = "Vectors";
constexpr std::string_view LinesAndCircles = "Lines and circles";
constexpr std::string_view Segments = "Segments";
constexpr std::string_view Polygons = "Polygons";

// The order here is the menu's order and its letters: entry i answers to 'a' + i. drag_buttons
// left out stay all 0 through the member's default; {1, 2} means the left button drags one point
// and the right button another.
constexpr Demonstration Demonstrations[] = {
    {"cross_product",
     "PRODUS VECTORIAL",
     Vectors,
     "press anywhere: the nearest point follows",
     {"Vectors A and B from P0, the parallelograms of A, B and their quarter turns, the",
      "projections, the cross and scalar products. A press of any button picks the point nearest",
      "to it, wherever the press is; the left button alone drags that point. Any key ends."},
     Loop::Drag,
     Ending::AnyKey,
     {1}},
    {"vector_angle",
     "UNGHIUL DINTRE 2 VECTORI",
     Vectors,
     "grab a tip (red circle) with the left button",
     {"Two vectors from the centre and the angle between them, in degrees.",
      "Bring the pointer to a tip (a red circle shows) and drag it with the left button held.",
      "Any key ends."},
     Loop::Drag,
     Ending::AnyKey,
     {1}},
    {"perpendicular",
     "PERPENDICULARITATE",
     Vectors,
     "a random picture; any key ends it",
     {"A random segment, fifty random points and the perpendiculars that pass the tests, each",
      "with its angle at the midpoint. Nothing moves: look at it.", "Any key ends."},
     Loop::Still,
     Ending::AnyKey},
    {"circumcircle",
     "CERCUL CIRCUMSCRIS TRIUNGHIULUI",
     LinesAndCircles,
     "a key: a new triangle; Esc ends it",
     {"A random triangle, the circle through its three corners, and its radius.",
      "Any key but Esc draws a new triangle.", "Esc ends."},
     Loop::KeySteps,
     Ending::Escape},
    {"normal_line",
     "DREAPTA DEFINITA PRIN DISTANTA SI NORMALA",
     LinesAndCircles,
     "watch it turn; any key ends it",
     {"A line given by its distance d from the origin and its normal n, turning by itself.",
      "Nothing to move: watch.", "Any key ends."},
     Loop::Animation,
     Ending::AnyKey},
    {"line_circle",
     "INTERSECTIE INTRE DREAPTA SI CERC",
     LinesAndCircles,
     "watch it turn; any key ends it",
     {"A turning segment that stops where it first meets a circle.", "Nothing to move: watch.",
      "Any key ends."},
     Loop::Animation,
     Ending::AnyKey},
    {"segment_crossing",
     "INTERSECTII DE SEGMENTE",
     Segments,
     "left button drags B, right button drags D",
     {"Segments AB and CD and, in red, the point where their lines cross.",
      "The left button alone drags B, the right button alone drags D; A and C stay.",
      "Any key ends."},
     Loop::Drag,
     Ending::AnyKey,
     {1, 2}},
    {"intersections",
     "INTERSECTII",
     Segments,
     "a key: a new pair; Esc ends it",
     {"Random pairs of segments: green where the segments meet, magenta where only their",
      "lines do. Any key but Esc draws a new pair.", "Esc ends."},
     Loop::KeySteps,
     Ending::Escape},
    {"segment_distance",
     "CEA MAI MICA DISTANTA DINTRE SEGMENTE",
     Segments,
     "each button drags an end of its own",
     {"Two segments and where they come nearest: one circle where they cross, else two circles.",
      "Left button: the top end of the right segment; right button: its bottom end. Left and",
      "right together: the bottom end of the left segment; middle: its top end. Any key ends."},
     Loop::Drag,
     Ending::AnyKey,
     {1, 2, 3, 4}},
    {"point_in_polygon",
     "INTERIORUL POLIGONULUI",
     Polygons,
     "a key: a new quadrilateral; Esc ends it",
     {"A random quadrilateral and which of 1000 random points lie inside it.",
      "Any key but Esc draws a new one.", "Esc ends."},
     Loop::KeySteps,
     Ending::Escape},
    {"polygon_overlap",
     "INTERSECTIA POLIGOANELOR",
     Polygons,
     "left clicks: vertices; right click, then a key",
     {"Two polygons entered with the mouse, and their overlap filled in green.",
      "Left clicks place the vertices; a right click and a key, or a key alone, ends a polygon.",
      "After the second, the overlap and a key to end; no overlap closes it at once."},
     Loop::Clicks,
     Ending::AnyKey},
};

// Appends a piece to a list, after the separator unless it is the first.
void append_piece(std::string& list, char separator, std::string_view piece) {
  // An empty list takes no separator; catalogue_line puts "-" for an empty field, so a blank field
  // never loses its tab.
  if (!list.empty()) list += separator;
  list += piece;
}

// No group, usage, about lines or dragging buttons, so its catalogue line reads "launcher", the
// title, "-", "menu", "esc", "-".
constexpr Demonstration Launcher = {
    "launcher", "DEMONSTRATII DE GEOMETRIE PLANA", "", "", {}, Loop::Menu, Ending::Escape};

}  // namespace

std::span<const Demonstration> catalogue() { return Demonstrations; }

const Demonstration& launcher_entry() { return Launcher; }

std::string_view loop_name(Loop loop) {
  // In the order of the enumeration.
  constexpr std::string_view Names[] = {"drag",  "animation", "key-steps",
                                        "still", "clicks",    "menu"};
  // Indexed by the enumerator's value, so Names must follow the order of Loop's six enumerators.
  return Names[static_cast<int>(loop)];
}

// Any value but Escape reads "any-key".
std::string_view ending_name(Ending ending) { return ending == Ending::Escape ? "esc" : "any-key"; }

// Bits in the order left, right, middle, joined by '+': 3 gives "left+right", 5 gives
// "left+middle"; other bits are passed over, so 0 gives "".
std::string buttons_name(Buttons buttons) {
  std::string name;
  for (auto [bit, word] : {std::pair{1, "left"}, {2, "right"}, {4, "middle"}})
    if (buttons & bit) append_piece(name, '+', word);
  return name;
}

// Zero slots are skipped wherever they are. For segment_crossing the fields are
// "segment_crossing", "INTERSECTII DE SEGMENTE", "Segments", "drag", "any-key" and "left,right",
// joined by tabs.
std::string catalogue_line(const Demonstration& d) {
  std::string drag;
  for (Buttons buttons : d.drag_buttons)
    if (buttons != 0) append_piece(drag, ',', buttons_name(buttons));
  std::string line;
  for (std::string_view field :
       {d.name, d.title, d.group, loop_name(d.loop), ending_name(d.ending), std::string_view(drag)})
    append_piece(line, '\t', field.empty() ? "-" : field);
  return line;
}
