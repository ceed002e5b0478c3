// The writer object as a whole: creation, reset, document information, errors.
#include <cmath>
#include <cstdio>

#include "pdf/pagelith_state.h"

namespace pdf {

namespace {

constexpr const char* kVersion = "2020.1";
constexpr const char* kDefaultTitle = "(senza titolo)";
constexpr const char* kDefaultAuthor = "Alvar Quent";
constexpr const char* kDefaultCreator = "Quorvane";

}  // namespace

// A null clock or random source is replaced by the system one. Both must be set before Abort,
// because resetting the document information reads them.
Pagelith::Pagelith(std::shared_ptr<Clock> clock, std::shared_ptr<RandomSource> random)
    : mClock(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      mRandom(random ? std::move(random) : std::make_shared<SystemRandom>())
{
    // The constructor leaves the writer in the same starting state that Abort gives any later
    // document.
    Abort();
}

Pagelith::~Pagelith() = default;

std::string Pagelith::Version()
{
    return kVersion;
}

void Pagelith::Abort()
{
    ResetOutput();
    ResetDocInfo();
    ResetProtection();
    ResetGeometry();
    ResetContentState();
    ResetFontsAndState();
    ResetLists();
    mReader->Reset();
    *mImports = {};
}

void Pagelith::ResetOutput()
{
    // An unfinished document stays as far as it was written.
    try {
        // Errors from closing are swallowed so that the rest of the reset still runs.
        mOutput.file.Close();
    } catch (const Error&) {
    }
    // The cross-reference list starts with one empty entry, so object numbers index it from 1.
    mOutput.xref.assign(1, std::string());
    mOutput.fileName.clear();
    mOutput.fileLen = 0;
    // 1 is the lowest factor that SetMemoryUsage accepts.
    mOutput.memoryUsage = 1;
    mOutput.versionInc = 0;
    mOutput.docBegun = false;
    mOutput.compFilter = {};
}

void Pagelith::ResetDocInfo()
{
    mInfo.title = kDefaultTitle;
    mInfo.subject.clear();
    mInfo.keywords.clear();
    mInfo.creationDate = NewCreationDate();
    mInfo.author = kDefaultAuthor;
    mInfo.creator = kDefaultCreator;
    mInfo.producer = std::string("Pagelith Library ") + kVersion;
    mInfo.resPrefix = NewResPrefix();
    mInfo.docId = NewDocId();
    // Clearing the error here means every reset also forgets the last error.
    ClearError();
}

void Pagelith::ResetGeometry()
{
    SetScale(0, 1.0f);
    SetPaperSize(0, 0, 0);
    mGeometry.defaultView = 0;
    mGeometry.view = 0;
    mGeometry.marginLeft = mGeometry.marginRight = mGeometry.marginTop = mGeometry.marginBottom = 0;
    mGeometry.clipMargins = 0;
    mGeometry.defaultTransition.clear();
    mGeometry.defaultDuration = 0;
    mGeometry.transition.clear();
    mGeometry.duration = 0;
    mPdfa.on = false;
    mGeometry.viewerPrefs = 8192;
}

void Pagelith::ResetContentState()
{
    // 3 decimals lies inside the 0 to 6 range that SetPrecision keeps.
    mContent.precision = 3;
    mColours = {};
    mText = {};
}

void Pagelith::ResetLists()
{
    ClearDocument();
}

std::string Pagelith::NewCreationDate()
{
    const LocalTime t = mClock->Now();
    // The sign is written apart from the absolute offset: -330 minutes gives -05'30'.
    const int offset = std::abs(t.utcOffsetMinutes);
    char text[48];
    std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02d%c%02d'%02d'", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, t.utcOffsetMinutes < 0 ? '-' : '+',
                  offset / 60, offset % 60);
    return text;
}

std::string Pagelith::NewResPrefix()
{
    // The fraction is scaled to at most six hex digits. For example, 0.5 rounds to 8388608, which
    // writes A800000+, well within the 16-byte buffer.
    const auto value = static_cast<unsigned>(std::nearbyint(mRandom->NextFraction() * 16777215));
    char text[16];
    std::snprintf(text, sizeof text, "A%X+", value);
    return text;
}

void Pagelith::SetDocProperty(const std::string& title, const std::string& subject,
                              const std::string& author, const std::string& creator,
                              const std::string& producer, const std::string& keywords)
{
    // The six strings are checked together against the PDF/A limit, and a refused call changes
    // none of them.
    if (RefusesPast(PdfaLimit::StringBytes,
                    TextStringBytes({title, subject, author, creator, producer, keywords}),
                    "SetDocProperty"))
        return;
    mInfo.title = title;
    mInfo.subject = subject;
    mInfo.keywords = keywords;
    // An empty author, creator or producer keeps the current value, while title, subject and
    // keywords take empty values as given.
    if (!author.empty())
        mInfo.author = author;
    if (!creator.empty())
        mInfo.creator = creator;
    if (!producer.empty())
        mInfo.producer = producer;
    // The first bookmark's title follows the document title.
    mNav->bookmarks.front().Title = title;
}

void Pagelith::SetMemoryUsage(int factor)
{
    // Factors outside 1 to 10 are ignored.
    if (factor >= 1 && factor <= 10)
        mOutput.memoryUsage = factor;
}

int Pagelith::ErrNumber() const
{
    return mError.number;
}

std::string Pagelith::ErrSource() const
{
    return mError.source;
}

std::string Pagelith::ErrDescription() const
{
    return mError.description;
}

void Pagelith::ClearError()
{
    mError = {};
}

void Pagelith::RaiseError(const Error& error, const std::string& operation,
                          const std::string& message)
{
    mError.number = error.Number();
    mError.source = "Pagelith." + operation;
    // The source is prefixed with "Pagelith.", and a non-empty message is joined to the error's
    // text with " - ".
    mError.description = message.empty() ? error.what() : std::string(error.what()) + " - " + message;
}

}  // namespace pdf
