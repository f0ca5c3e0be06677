// Contact sheets: one PNG per folder group with every generated picture on a checkerboard,
// labelled by its path, so an artist can review the whole set at a glance.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string path;
    int width = 0;
    int height = 0;
};

// Wardrobe folders get a sheet each; everything else groups by its first folder.
std::string groupOf(const std::string& path) {
    const auto first = path.find('/');
    const std::string head = path.substr(0, first);
    if ((head == "DressUP" || head == "Btn") && first != std::string::npos) {
        const auto second = path.find('/', first + 1);
        return head + "_" + path.substr(first + 1, second - first - 1);
    }
    return head;
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    const double cell = 10;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.82, 0.82, 0.86);
    for (int j = 0; j * cell < h; ++j) {
        for (int i = (j % 2); i * cell < w; i += 2) {
            cairo_rectangle(cr, x + i * cell, y + j * cell, cell, cell);
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

cairo_surface_t* loadPng(const std::string& resources, const std::string& path) {
    return cairo_image_surface_create_from_png((fs::path(resources) / (path + ".png")).c_str());
}

// The worn categories in the order the gameplay scene stacks them, bottom first; the body
// is under them all and the hands over them all. The default hair takes the hair's place
// while no hair item is worn.
const int kLayerOrder[] = {2, 0, 4, 9, 7, 8, 10, 1, 5, 6, 3};

// The part of the 512 x 1024 rig a sheet shows, and the scale it is drawn at.
struct View {
    double x, y, w, h, scale;
};
const View kFigure{0, 0, 512, 1024, 0.34};
const View kFace{168, 80, 176, 220, 1.0};
const View kHead{136, 0, 240, 290, 0.8};
const View kHand{250, 480, 220, 360, 0.8};

// The picture path of every layer of a character of `skin` wearing `worn` (category -> item).
std::vector<std::string> layersOf(int skin, const std::map<int, int>& worn) {
    std::vector<std::string> layers{"Skin/" + std::to_string(skin)};
    for (int category : kLayerOrder) {
        if (auto item = worn.find(category); item != worn.end()) {
            layers.push_back("DressUP/" + std::to_string(category) + "/" + std::to_string(item->second));
        } else if (category == 1) {
            layers.push_back("Skin/Hair/" + std::to_string(skin));
        }
    }
    layers.push_back("Skin/hand/" + std::to_string(skin));
    return layers;
}

// Draws the layers, cut to `view`, with the view's top-left corner at (x, y) of the sheet.
void drawFigure(cairo_t* cr, const std::string& resources, const std::vector<std::string>& layers, const View& view,
                double x, double y) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, view.w * view.scale, view.h * view.scale);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, view.scale, view.scale);
    cairo_translate(cr, -view.x, -view.y);
    for (const std::string& l : layers) {
        cairo_surface_t* pic = loadPng(resources, l);
        if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
        }
        cairo_surface_destroy(pic);
    }
    cairo_restore(cr);
}

void label(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

void writeSheet(cairo_surface_t* sheet, const std::string& out, const std::string& name) {
    const fs::path file = fs::path(out) / (name + ".png");
    cairo_surface_write_to_png(sheet, file.c_str());
    std::printf("%s\n", file.c_str());
}

int itemCount(const std::map<std::string, std::vector<Entry>>& groups, int category) {
    auto it = groups.find("DressUP_" + std::to_string(category));
    return it == groups.end() ? 0 : static_cast<int>(it->second.size());
}

// One sheet per category showing every item worn on the character with a default look, so a
// reviewer sees clothes on the body and the layers lining up, not just the loose pictures.
// Make-up is judged on the face, bags on the hand that holds them, the rest on the whole figure.
void dressedSheets(const std::string& resources, const std::string& out,
                   const std::map<std::string, std::vector<Entry>>& groups) {
    for (int c = 0; c <= 10; ++c) {
        const int count = itemCount(groups, c);
        if (count == 0) {
            continue;
        }
        const View& view = c >= 7 ? kFace : c == 3 ? kHand : kFigure;
        const int cellW = static_cast<int>(view.w * view.scale) + 12,
                  cellH = static_cast<int>(view.h * view.scale) + 12;
        const int cols = std::min(count, 8);
        const int rows = (count + cols - 1) / cols;
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cellW, rows * cellH);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 0.86, 0.9, 0.96);
        cairo_paint(cr);
        for (int n = 0; n < count; ++n) {
            drawFigure(cr, resources, layersOf(n % 4, {{c, n}}), view, (n % cols) * cellW + 6, (n / cols) * cellH + 6);
        }
        cairo_destroy(cr);
        writeSheet(sheet, out, "Dressed_" + std::to_string(c));
        cairo_surface_destroy(sheet);
    }
}

// Every hairstyle (the default hair first) under every headwear, heads only: a row per hair,
// a column per headwear, so a reviewer can find any pair that leaves the forehead bare.
void hairUnderHeadwearSheet(const std::string& resources, const std::string& out,
                            const std::map<std::string, std::vector<Entry>>& groups) {
    const int hairs = itemCount(groups, 1), hats = itemCount(groups, 6);
    if (hairs == 0 || hats == 0) {
        return;
    }
    const View& view = kHead;
    const int margin = 60, header = 24;
    const int cellW = static_cast<int>(view.w * view.scale) + 8, cellH = static_cast<int>(view.h * view.scale) + 8;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, margin + hats * cellW, header + (hairs + 1) * cellH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.86, 0.9, 0.96);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
    for (int w = 0; w < hats; ++w) {
        label(cr, margin + w * cellW + 4, 17, "hat " + std::to_string(w));
    }
    for (int h = -1; h < hairs; ++h) {
        const double y = header + (h + 1) * cellH + 4;
        label(cr, 4, y + cellH / 2.0, h < 0 ? "default" : "hair " + std::to_string(h));
        for (int w = 0; w < hats; ++w) {
            std::map<int, int> worn{{6, w}};
            if (h >= 0) {
                worn[1] = h;
            }
            drawFigure(cr, resources, layersOf((h + 1) % 4, worn), view, margin + w * cellW + 4, y);
        }
    }
    cairo_destroy(cr);
    writeSheet(sheet, out, "Hair_x_Headwear");
    cairo_surface_destroy(sheet);
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources, out;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--resources") == 0) {
            resources = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0) {
            out = argv[++i];
        }
    }
    if (resources.empty() || out.empty()) {
        std::fprintf(stderr, "usage: contact_sheet --resources DIR --out DIR\n");
        return 2;
    }
    std::ifstream list(fs::path(resources) / "resources.txt");
    if (!list) {
        std::fprintf(stderr, "contact_sheet: no resources.txt in %s\n", resources.c_str());
        return 1;
    }
    std::map<std::string, std::vector<Entry>> groups;
    std::vector<std::string> order;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream in(line);
        Entry e;
        in >> e.path >> e.width >> e.height;
        const std::string g = groupOf(e.path);
        if (groups.find(g) == groups.end()) {
            order.push_back(g);
        }
        groups[g].push_back(e);
    }
    fs::create_directories(out);
    for (const std::string& g : order) {
        const std::vector<Entry>& entries = groups[g];
        // Each picture is shown at full size up to 280 px on its long side, so small icons stay
        // readable next to full-screen backgrounds.
        auto scaleOf = [](const Entry& e) { return std::min(1.0, 280.0 / std::max(e.width, e.height)); };
        double maxW = 0, maxH = 0;
        for (const Entry& e : entries) {
            maxW = std::max(maxW, e.width * scaleOf(e));
            maxH = std::max(maxH, e.height * scaleOf(e));
        }
        const int cellW = std::max(150, static_cast<int>(maxW)) + 16;
        const int cellH = static_cast<int>(maxH) + 40;
        const int cols = std::max(1, std::min(static_cast<int>(entries.size()), std::max(1, 1800 / cellW)));
        const int rows = (static_cast<int>(entries.size()) + cols - 1) / cols;
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cellW, rows * cellH);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 13);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            const double x = (i % cols) * cellW + 8, y = (i / cols) * cellH + 8;
            const double w = e.width * scaleOf(e), h = e.height * scaleOf(e);
            checkerboard(cr, x, y, w, h);
            cairo_surface_t* pic =
                cairo_image_surface_create_from_png((fs::path(resources) / (e.path + ".png")).c_str());
            if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, w / cairo_image_surface_get_width(pic), h / cairo_image_surface_get_height(pic));
                cairo_set_source_surface(cr, pic, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
            } else {
                cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
                cairo_rectangle(cr, x, y, w, h);
                cairo_fill(cr);
            }
            cairo_surface_destroy(pic);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
            cairo_move_to(cr, x, y + h + 18);
            const std::string label = e.path + "  " + std::to_string(e.width) + "x" + std::to_string(e.height);
            cairo_show_text(cr, label.c_str());
        }
        cairo_destroy(cr);
        const fs::path file = fs::path(out) / (g + ".png");
        cairo_surface_write_to_png(sheet, file.c_str());
        cairo_surface_destroy(sheet);
        std::printf("%s\n", file.c_str());
    }
    dressedSheets(resources, out, groups);
    hairUnderHeadwearSheet(resources, out, groups);
    return 0;
}
