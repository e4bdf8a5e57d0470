#include "CommandLineParser.h"

#include "render/ViewModes.h"

#include <QCommandLineParser>

#include <optional>

namespace {

// Latin-1 maps every byte to one character and back, so that no name is changed on its way
// through Qt's strings, whatever the locale and whether or not it is valid UTF-8.
QString FromBytes(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToBytes(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The options Qt takes from a program's command line (QGuiApplication, QApplication and the X11
// platform), known here only so that their values are not taken for map files.
struct QtOption
{
    const char* name;
    bool takesValue;
};

const QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"geometry", true},
    {"icon", true},
    {"title", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"display", true},
    {"name", true},
    {"visual", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"testability", false},
    {"sync", false},
    {"nograb", false},
    {"dograb", false},
};

struct Options
{
    QCommandLineOption info{"info", QString(), "MAP"};
    QCommandLineOption exportPng{"export", QString(), "OUT.png"};
    QCommandLineOption mode{"mode", QString(), "N"};
    QCommandLineOption colors{"colors", QString(), "IN.ini"};
    QCommandLineOption setColor{"set-color", QString(), "INDEX=COLOR"};
    QCommandLineOption saveColors{"save-colors", QString(), "OUT.ini"};
    QCommandLineOption help{QStringList{"h", "help"}};
    QCommandLineOption version{QStringList{"V", "version"}};

    std::vector<const QCommandLineOption*> Ours() const
    {
        return {&info, &exportPng, &mode, &colors, &setColor, &saveColors, &help, &version};
    }
};

// Whether the option of that name, as typed without its dashes, takes a value; nullopt for a name
// that is no option.
std::optional<bool> TakesValue(const std::string& name, const Options& options)
{
    for (const QCommandLineOption* option : options.Ours()) {
        if (option->names().contains(FromBytes(name))) {
            return !option->valueName().isEmpty();
        }
    }
    for (const QtOption& qt : kQtOptions) {
        if (name == qt.name) {
            return qt.takesValue;
        }
    }
    return std::nullopt;
}

// The name of the option as typed, "-x", "--x" or "--x=value", without its dashes.
std::string OptionName(const std::string& typed)
{
    return typed.substr(typed[1] == '-' ? 2 : 1);
}

// Whether the argument is an option, as typed, whose value is the next argument.
bool TakesNextAsValue(const std::string& arg, const Options& options)
{
    if (arg.size() < 2 || arg[0] != '-' || arg.find('=') != std::string::npos) {
        return false;
    }
    return TakesValue(OptionName(arg), options).value_or(false);
}

// "--info -- -x.map": the value of an option given just before "--" is the argument after it,
// which "--" keeps from being taken for an option. Qt would take "--" itself for the value.
std::vector<std::string> ValueAcrossTheEnd(std::vector<std::string> args, const Options& options)
{
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        if (!TakesNextAsValue(args[i], options) || i + 1 == args.size()) {
            continue;
        }
        if (args[i + 1] == "--" && i + 2 < args.size()) {
            args[i] += "=" + args[i + 2];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
        ++i; // the value, whatever it looks like
    }
    return args;
}

bool ParseMode(const std::string& text, int& mode)
{
    if (text.empty() || text.size() > 2 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    mode = std::stoi(text);
    return IsViewMode(mode);
}

// The argument as the user typed it that Qt reports as an unknown option by its bare name.
std::string TypedOption(const std::vector<std::string>& args, const std::string& name)
{
    for (const std::string& arg : args) {
        if (arg == "--") {
            break;
        }
        const std::size_t start = arg.find_first_not_of('-');
        const std::string bare = start == std::string::npos ? std::string() : arg.substr(start);
        if (bare == name || bare.rfind(name + "=", 0) == 0) {
            return arg;
        }
    }
    return name;
}

// An argument quoted in a message may hold anything: control characters are shown as escapes,
// so that the message stays one line.
CText OnOneLine(const std::string& text)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
        } else {
            shown += std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
        }
    }
    return CText::Verbatim(shown);
}

// The two failures that Qt finds besides unknown options, in the program's words: an option that
// needs a value is the last argument, or one that takes none is given one after "=". Empty when
// the arguments have neither.
CText ValueFailure(const std::vector<std::string>& args, const Options& options)
{
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        const std::string& arg = args[i];
        const std::string typed = arg.substr(0, arg.find('='));
        if (typed.size() < 2 || typed[0] != '-') {
            continue;
        }
        const std::optional<bool> takesValue = TakesValue(OptionName(typed), options);
        if (!takesValue) {
            continue;
        }
        if (typed.size() < arg.size()) {
            if (!*takesValue) {
                return CText(VELLUM_TEXT("CommandLine", "unexpected value after '%1'"),
                             {OnOneLine(typed)});
            }
        } else if (*takesValue) {
            if (i + 1 == args.size()) {
                return CText(VELLUM_TEXT("CommandLine", "missing value after '%1'"),
                             {OnOneLine(typed)});
            }
            ++i; // the value, whatever it looks like
        }
    }
    return CText();
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    auto fail = [](const CText& why) {
        CommandLine usage;
        usage.error = why;
        return usage;
    };
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const Options options;
    for (const QCommandLineOption* option : options.Ours()) {
        parser.addOption(*option);
    }
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(qt.name);
        if (qt.takesValue) {
            option.setValueName("value");
        }
        parser.addOption(option);
    }
    const std::vector<std::string> given = ValueAcrossTheEnd(args, options);
    QStringList list{"vellum"};
    for (const std::string& arg : given) {
        list << FromBytes(arg);
    }
    if (!parser.parse(list)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            return fail(CText(VELLUM_TEXT("CommandLine", "unknown option '%1'"),
                              {OnOneLine(TypedOption(args, ToBytes(unknown.first())))}));
        }
        const CText why = ValueFailure(given, options);
        return fail(why.IsEmpty() ? OnOneLine(ToBytes(parser.errorText())) : why);
    }

    std::vector<std::string> positional;
    for (const QString& arg : parser.positionalArguments()) {
        positional.push_back(ToBytes(arg));
    }
    auto values = [&](const QCommandLineOption& option) {
        std::vector<std::string> out;
        for (const QString& value : parser.values(option)) {
            out.push_back(ToBytes(value));
        }
        return out;
    };
    for (const std::string& file : positional) {
        if (file.empty()) {
            return fail(CText(VELLUM_TEXT("CommandLine", "an empty map file name")));
        }
    }

    // How often the program's own options were given, repeats included.
    int ours = 0;
    for (const QString& name : parser.optionNames()) {
        for (const QCommandLineOption* option : options.Ours()) {
            ours += option->names().contains(name) ? 1 : 0;
        }
    }
    CommandLine command;
    if (!ours) {
        command.action = CommandLine::Action::Window;
        command.files = positional;
        command.platformGiven = parser.isSet("platform");
        command.platform = ToBytes(parser.value("platform"));
        command.display = ToBytes(parser.value("display"));
        return command;
    }

    // Every file option names a file; an empty name is no name.
    for (const QCommandLineOption* option :
         {&options.info, &options.exportPng, &options.colors, &options.saveColors}) {
        for (const std::string& value : values(*option)) {
            if (value.empty()) {
                return fail(CText(VELLUM_TEXT("CommandLine", "--%1 needs a file name"),
                                  {CText::Verbatim(ToBytes(option->names().first()))}));
            }
        }
    }

    const bool help = parser.isSet(options.help), version = parser.isSet(options.version);
    if (help || version) {
        if (ours != 1 || !positional.empty()) {
            return fail(CText(VELLUM_TEXT("CommandLine", "%1 takes nothing else"),
                              {CText::Verbatim(help ? "--help" : "--version")}));
        }
        command.action = help ? CommandLine::Action::Help : CommandLine::Action::Version;
        return command;
    }

    if (parser.isSet(options.mode) &&
        !ParseMode(ToBytes(parser.value(options.mode)), command.mode)) {
        return fail(
            CText(VELLUM_TEXT("CommandLine", "--mode takes a view mode from 0 to 14, not '%1'"),
                  {OnOneLine(ToBytes(parser.value(options.mode)))}));
    }
    for (const std::string& setting : values(options.setColor)) {
        const std::size_t equals = setting.find('=');
        if (equals == std::string::npos) {
            return fail(CText(VELLUM_TEXT("CommandLine", "--set-color takes INDEX=COLOR, not '%1'"),
                              {OnOneLine(setting)}));
        }
        command.setColors.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
    }
    // An option given twice counts the last time.
    command.exportPath = ToBytes(parser.value(options.exportPng));
    command.colorsPath = ToBytes(parser.value(options.colors));
    command.saveColorsPath = ToBytes(parser.value(options.saveColors));

    const bool paletteOptions = !command.colorsPath.empty() || !command.setColors.empty();
    const bool exportPng = parser.isSet(options.exportPng);
    if (parser.isSet(options.info)) {
        std::vector<std::string> maps = values(options.info);
        maps.insert(maps.end(), positional.begin(), positional.end());
        if (exportPng || paletteOptions || parser.isSet(options.saveColors) ||
            parser.isSet(options.mode) || maps.size() != 1) {
            return fail(
                CText(VELLUM_TEXT("CommandLine", "--info takes one map file and no other option")));
        }
        command.action = CommandLine::Action::Info;
        command.mapPath = maps[0];
    } else if (exportPng) {
        if (positional.size() != 1) {
            return fail(CText(VELLUM_TEXT("CommandLine", "--export needs exactly one map file")));
        }
        command.action = CommandLine::Action::Export;
        command.mapPath = positional[0];
    } else if (parser.isSet(options.saveColors)) {
        if (!positional.empty()) {
            return fail(CText(
                VELLUM_TEXT("CommandLine", "--save-colors without --export takes no map file")));
        }
        command.action = CommandLine::Action::SaveColors;
    } else {
        return fail(
            CText(VELLUM_TEXT("CommandLine", "--mode, --colors and --set-color need --export or "
                                             "--save-colors")));
    }
    return command;
}
