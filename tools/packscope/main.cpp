// Looks at the built packs: prints per pack the onset, peak, RMS, spectral centroid and decay
// of its home-row takes, its big keys and its key-ups, and draws a spectrogram sheet with one
// row per pack.
//   tacta-packscope <resource folder> <sheet.png> [<folder of reference WAVs>]
// Reference WAVs (for instance a real keyboard's recordings) are only measured, never copied.
#include "Analysis.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace tacta::packscope;

namespace {

// One built pack as found on disk. File names in the manifest are resolved against folder.
struct Pack {
    QString id, name, type;
    QDir folder;
    QJsonObject manifest;
};

// The position in the list is the sort rank; an unknown type gets 4 and so comes after the fun
// packs at 3.
int kindOrder(const QString& type)
{
    const QStringList kinds{"linear", "tactile", "clicky", "fun"};
    const int i = int(kinds.indexOf(type));
    return i < 0 ? 4 : i;
}

std::vector<Pack> packsIn(const QDir& resources)
{
    std::vector<Pack> packs;
    for (const QString& group : {QStringLiteral("Packs"), QStringLiteral("FunPacks")}) {
        QDir dir(resources.filePath(group));
        for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile file(dir.filePath(entry + "/manifest.json"));
            // A folder without a readable manifest is skipped, not reported.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject m = QJsonDocument::fromJson(file.readAll()).object();
            // Fields missing from the manifest become empty strings; the whole object is kept
            // because takes are looked up in it later.
            packs.push_back({m["id"].toString(), m["name"].toString(), m["type"].toString(),
                             QDir(dir.filePath(entry)), m});
        }
    }
    // Kind first, then name. The printed table and the sheet both follow this order, so their rows
    // correspond.
    std::sort(packs.begin(), packs.end(), [](const Pack& a, const Pack& b) {
        return kindOrder(a.type) != kindOrder(b.type) ? kindOrder(a.type) < kindOrder(b.type)
                                                      : a.name < b.name;
    });
    return packs;
}

QStringList filesOf(const QJsonObject& map, const QString& key)
{
    QStringList files;
    // A missing key converts to an empty array, so callers can ask for slots a pack does not have.
    for (const QJsonValue& v : map[key].toArray())
        files << v.toString();
    return files;
}

Descriptors describeFiles(const QDir& folder, const QStringList& files)
{
    std::vector<Descriptors> list;
    for (const QString& f : files) {
        // Reset for each file; readMono replaces it with the file's own rate, so times and
        // frequencies are right for recordings that are not at 48 kHz.
        double rate = kRate;
        const auto samples = readMono(folder.filePath(f), &rate);
        // Unreadable or empty files are left out of the average. If none remain, mean returns the
        // defaults, which print as -120 dB and zeros.
        if (!samples.empty())
            list.push_back(describe(samples, rate));
    }
    return mean(list);
}

// Prints the full figures for press, but just centroid and decay for big and peak and centroid for
// up. The column widths have to match the two heading lines in main.
void printRow(const QString& label, const QString& kind, const Descriptors& press, const Descriptors& big,
              const Descriptors& up)
{
    // The temporary byte arrays live until the end of the printf call, so the constData pointers
    // stay valid while it runs.
    std::printf("%-22s %-8s %6.2f %6.1f %6.1f %7.0f %6.0f | %7.0f %6.0f | %6.1f %7.0f\n",
                label.toUtf8().constData(), kind.toUtf8().constData(), press.onsetMs, press.peakDb,
                press.rmsDb, press.centroidHz, press.decayMs, big.centroidHz, big.decayMs, up.peakDb,
                up.centroidHz);
}

// The sound strip of one row: a few takes with short gaps between them.
std::vector<float> stripOf(const Pack& p)
{
    QStringList files;
    const QJsonObject press = p.manifest["press"].toObject();
    const QJsonObject release = p.manifest["release"].toObject();
    // Fun packs list their files as objects under "sounds"; switch packs map key slots to file
    // names.
    if (p.type == "fun") {
        for (const QJsonValue& v : p.manifest["sounds"].toArray())
            files << v.toObject()["file"].toString();
        files = files.mid(0, 4);
    } else {
        // This order is the one spelled out in the legend main prints last, so change both
        // together. mid copes with slots that have fewer takes.
        files << filesOf(press, "R2").mid(0, 2) << filesOf(press, "SPACE").mid(0, 1)
              << filesOf(press, "ENTER").mid(0, 1) << filesOf(release, "GENERIC").mid(0, 1);
    }
    std::vector<float> strip;
    for (const QString& f : files) {
        auto s = readMono(p.folder.filePath(f));
        // Cuts a take to 0.3 s (14400 samples), or 0.5 s for fun packs. Taking the smaller size
        // keeps resize from padding shorter ones.
        s.resize(std::min<size_t>(s.size(), size_t(kRate * (p.type == "fun" ? 0.5 : 0.3))));
        strip.insert(strip.end(), s.begin(), s.end());
        // 1440 zero samples, 30 ms, which show as 15 dark columns between takes.
        strip.insert(strip.end(), size_t(kRate * 0.03), 0.0f);
    }
    return strip;
}

QColor heat(double level)
{
    // Black through purple and orange to pale yellow.
    level = std::clamp(level, 0.0, 1.0);
    const double r = std::clamp(1.6 * level, 0.0, 1.0);
    const double g = std::clamp(2.0 * level - 0.8, 0.0, 1.0);
    // Both branches give 0.6 at level 0.4, so blue has no jump there. It then fades, and the last
    // term brings some back above 0.85: at level 1 the colour is full red and green with 0.42
    // blue, the pale yellow.
    const double b = std::clamp(level < 0.4 ? 1.5 * level : 0.6 - 1.2 * (level - 0.4) + 0.6 * std::max(0.0, level - 0.85) * 6, 0.0, 1.0);
    return QColor::fromRgbF(float(r), float(g), float(b));
}

QImage sheetOf(const std::vector<Pack>& packs)
{
    constexpr int hop = 96;        // 2 ms per column
    constexpr int fftSize = 512;
    constexpr int rowHeight = 128; // 0 to 16 kHz
    constexpr int labelWidth = 170;
    std::vector<std::vector<float>> strips;
    int width = 0;
    // All strips are built first because the image width depends on the longest one.
    for (const Pack& p : packs) {
        strips.push_back(stripOf(p));
        width = std::max(width, int(strips.back().size() / hop));
    }
    // Each row takes 128 pixels plus a gap of 4, so three packs give a height of 396.
    QImage image(labelWidth + width, int(packs.size()) * (rowHeight + 4), QImage::Format_RGB32);
    image.fill(QColor(24, 24, 28));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    for (size_t row = 0; row < packs.size(); ++row) {
        const int top = int(row) * (rowHeight + 4);
        painter.drawText(QRect(6, top, labelWidth - 12, rowHeight), Qt::AlignVCenter | Qt::TextWordWrap,
                         packs[row].name + "\n" + packs[row].id + " · " + packs[row].type);
        const auto& strip = strips[row];
        for (int col = 0; col * hop < int(strip.size()); ++col) {
            // Starts half a frame early so that the column's time sits in the middle of the
            // window. Column 0 begins at sample -256, which spectrumDb fills with zeros.
            const auto db = spectrumDb(strip, long(col) * hop - fftSize / 2, fftSize);
            for (int y = 0; y < rowHeight; ++y) {
                // y runs downwards, so the top line is the highest frequency. A pixel spans 125 Hz
                // and a bin 93.75 Hz: the bottom line reads bin 0, the top one 127 * 125 / 93.75,
                // bin 169.
                const size_t bin = size_t((rowHeight - 1 - y) * (16000.0 / rowHeight) / (kRate / fftSize));
                // Maps -100 dB to black and -15 dB to the brightest colour; -57.5 dB lands at 0.5.
                image.setPixelColor(labelWidth + col, top + y, heat((db[std::min(bin, db.size() - 1)] + 100.0) / 85.0));
            }
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QGuiApplication is constructed, which is when the platform plugin is
    // chosen. Offscreen lets the tool run without a display, and a value already in the
    // environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after QGuiApplication, which takes argc by reference and removes the options it
    // recognises.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <resource folder> <sheet.png> [<reference WAV folder>]\n", argv[0]);
        return 2;
    }
    const std::vector<Pack> packs = packsIn(QDir(argv[1]));
    if (packs.empty()) {
        std::fprintf(stderr, "no packs in %s\n", argv[1]);
        return 1;
    }
    std::printf("%-22s %-8s %6s %6s %6s %7s %6s | %7s %6s | %6s %7s\n", "pack", "kind", "onset",
                "peak", "rms", "centr", "decay", "bigCtr", "bigDec", "upPeak", "upCtr");
    std::printf("%-22s %-8s %6s %6s %6s %7s %6s | %7s %6s | %6s %7s\n", "", "", "ms", "dBFS", "dBFS",
                "Hz", "ms", "Hz", "ms", "dBFS", "Hz");
    for (const Pack& p : packs) {
        const QJsonObject press = p.manifest["press"].toObject();
        const QJsonObject release = p.manifest["release"].toObject();
        if (p.type == "fun") {
            QStringList files;
            for (const QJsonValue& v : p.manifest["sounds"].toArray())
                files << v.toObject()["file"].toString();
            // Fun packs have no big keys or key-ups here, so those columns show the defaults, such
            // as -120.0 for the key-up peak.
            printRow(p.id, p.type, describeFiles(p.folder, files), {}, {});
            continue;
        }
        // Takes of the three long keys are pooled into one average, in which each file counts
        // equally.
        const QStringList big = filesOf(press, "SPACE") + filesOf(press, "ENTER") + filesOf(press, "BACKSPACE");
        printRow(p.id, p.type, describeFiles(p.folder, filesOf(press, "R2")), describeFiles(p.folder, big),
                 describeFiles(p.folder, filesOf(release, "GENERIC")));
    }
    if (argc > 3) {
        // Reference recordings named <key>-0.wav (down) and <key>-1.wav (up).
        QDir dir(argv[3]);
        // Downs and ups are averaged separately, not paired by key, so a key with one of the two
        // files still counts.
        const QStringList downs = dir.entryList({"*-0.wav"}, QDir::Files, QDir::Name);
        const QStringList ups = dir.entryList({"*-1.wav"}, QDir::Files, QDir::Name);
        if (!downs.isEmpty())
            printRow("reference " + dir.dirName() + " (" + QString::number(downs.size()) + ")", "-",
                     describeFiles(dir, downs), {}, describeFiles(dir, ups));
    }
    const QImage sheet = sheetOf(packs);
    // QImage picks the format from the file name's suffix, so an unknown suffix fails here as well
    // as an unwritable path.
    if (!sheet.save(argv[2])) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("sheet: %s (%dx%d, rows: R2 take 1, R2 take 2, Space, Return, key-up; fun: first four sounds)\n",
                argv[2], sheet.width(), sheet.height());
    return 0;
}
