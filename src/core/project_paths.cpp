// Paths stored in a project: how they are found from the project file, and how a copy saved
// elsewhere keeps naming the same files.
#include "core/project_paths.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/erreur.h"
#include "core/project.h"
#include "core/project_file.h"
#include "core/settings.h"
#include "core/syst.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

// Absolute means a leading slash or backslash, or a colon as the second character
// ("C:\maps\a.bmp", and also "C:a.bmp"). Anything else is relative to the project file's folder.
// An empty text is never absolute.
bool Is_Absolute(const std::string& path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
    return path.size() >= 2 && path[1] == ':';   // a drive, as older projects store it
}

bool Is_Separator(char c) { return c == '/' || c == '\\'; }

// Project_Rebase_Path compares two of these folders as std::filesystem paths, so the test is
// lexical, with no case folding or link resolution.
std::filesystem::path Folder_Of_File(const std::string& project_file) {
    return std::filesystem::path(plat::NativePath(project_file)).parent_path();
}

}  // namespace

// Reads the Project_File global, so the same stored text resolves differently once another project
// is open.
std::string Project_Resolve_Path(const std::string& stored) { return Project_Resolve_Path(stored, Project_File); }

std::string Project_Resolve_Path(const std::string& stored, const std::string& project_file) {
    // Returning empty keeps an unset field from turning into the project's folder.
    if (stored.empty()) return stored;
    // With no project file, as in a project never saved, a relative text is only put in native
    // form and is left to whatever folder the program runs in.
    if (Is_Absolute(stored) || project_file.empty()) return plat::NativePath(stored);
    // The stored text is joined after the project's folder with "/" only when Split_Folder reports
    // a separator; otherwise it is used as it stands.
    const plat::Path_Split project = plat::Split_Folder(plat::NativePath(project_file));
    return plat::NativePath(project.Separated ? project.Folder + "/" + stored : stored);
}

std::string Project_Rebase_Path(const std::string& stored, const std::string& from_project,
                                const std::string& to_project) {
    // Absolute texts, drive forms included, are returned byte for byte.
    if (stored.empty() || Is_Absolute(stored)) return stored;
    const std::filesystem::path new_folder = Folder_Of_File(to_project);
    // In the same folder the relative text already names the same file, so it is kept exactly,
    // separators included.
    if (Folder_Of_File(from_project) == new_folder) return stored;

    std::string file = Project_Resolve_Path(stored, from_project);
    while (file.size() > 1 && file.back() == '/') file.pop_back();
    // lexically_relative works on text alone. File "/a/maps/x.bmp" from new folder "/a/copy" gives
    // "../maps/x.bmp", and generic_string writes it with "/".
    std::string text = std::filesystem::path(file).lexically_relative(new_folder).generic_string();
    // An empty result means no relative form exists, such as a file on another root. The absolute
    // resolved path is stored instead, and that case is kept out of the backslash rewriting below.
    if (text.empty()) text = file;
    // Written the author's way: a relative text with backslashes when it had only those, and a
    // folder keeps its closing separator.
    const bool backslashes = text != file && stored.find('\\') != std::string::npos &&
                             stored.find('/') == std::string::npos;
    // Turns "../maps/x.bmp" into "..\maps\x.bmp" for an author who wrote only backslashes.
    if (backslashes) std::replace(text.begin(), text.end(), '/', '\\');
    if (Is_Separator(stored.back()) && !Is_Separator(text.back())) text += backslashes ? '\\' : '/';
    return text;
}

// Example: "Area.BGL" has the tail ".BGL", which equals ".bgl" without case, giving "Area". A text
// shorter than four characters comes back whole, and ".bgl" alone gives "".
std::string Project_Bgl_Stem(const std::string& base) {
    const std::string ext = ".bgl";
    if (base.size() < ext.size()) return base;
    const std::string tail = base.substr(base.size() - ext.size());
    if (!plat::EqualsNoCase(tail, ext)) return base;
    return base.substr(0, base.size() - ext.size());
}

namespace {

// Blanks, tabs and the other control characters name nothing.
std::string Trim_Blank(const std::string& text) {
    // Every byte up to and including the space counts as blank. The unsigned cast keeps bytes 0x80
    // and above as non-blank, so UTF-8 letters survive.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    // base() of the reverse iterator points one past the last non-blank. For an all-blank text,
    // first is the end and last is the beginning, so the result is empty.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace

std::string Project_Bgl_Name_Fault(const std::string& path, Project_Bgl_Field field, bool us) {
    if (Trim_Blank(path).empty()) return us ? "is empty" : "est vide";
    // Only the Base field loses ".bgl" before its name is taken. A base "out/.bgl" therefore has
    // an empty name and is refused, while an exclusion "out/.bgl" keeps ".bgl" as its name and
    // passes.
    const std::string named = field == Project_Bgl_Field::Base ? Project_Bgl_Stem(path) : path;
    // Trimmed so a name of a tab or spaces after the last folder counts as no name.
    const std::string name = Trim_Blank(plat::Split_Folder(named).Name);
    if (!name.empty() && name != "." && name != "..") return {};
    // The message quotes the path as given, untrimmed.
    return (us ? "(\"" : "(« ") + path + (us ? "\") holds no file name" : " ») ne contient aucun nom de fichier");
}

std::string Project_Bgl_Excl_Name(const std::string& path) {
    // Only the emptiness of the English fault is used. "Excl" becomes "Excl.bgl", "Excl.BGL"
    // stays, and "" stays "" instead of becoming ".bgl".
    if (!Project_Bgl_Name_Fault(path, Project_Bgl_Field::Exclusion, true).empty() || Project_Bgl_Stem(path) != path)
        return path;
    return path + ".bgl";
}

// ---------------------------------------------------------------------------------------------
// Outputs and inputs

namespace {

namespace fs = std::filesystem;

// The absolute spelling of a local path with its links and "." and ".." resolved as far as it
// exists.
std::string Resolved(const std::string& local) {
    // Error codes keep the filesystem calls from throwing. If the absolute form fails, the input
    // is returned unchanged.
    std::error_code ec;
    const fs::path absolute = fs::absolute(local, ec);
    if (ec) return local;
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    // When weakly_canonical fails, only the "." and ".." of the absolute path are folded, without
    // touching links.
    if (ec || canonical.empty()) canonical = absolute.lexically_normal();
    // Closing slashes are removed so "C:/x/" and "C:/x" compare equal, while a bare "/" is kept.
    std::string text = canonical.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// An empty view is not digits, so a missing field fails the test.
bool Is_Digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "LC_048_016" or "WC_048_016" followed by `extension`, in capitals: a class file of one LOD5 cell.
bool Is_Class_File_Name(std::string_view name, std::string_view extension) {
    // The length is the 10 characters of "LC_048_016" plus the extension. The comparison is
    // case-sensitive, so callers upper-case the name first.
    if (name.size() != 10 + extension.size() || !name.ends_with(extension)) return false;
    return (name.starts_with("LC_") || name.starts_with("WC_")) && Is_Digits(name.substr(3, 3)) &&
           name[6] == '_' && Is_Digits(name.substr(7, 3));
}

// Generate's working files: its sources and the compiled night-light cell in the program's
// folder, the class rasters, descriptions and intermediates in its "Temp" folder (capitals).
constexpr std::array<std::string_view, 7> Program_Outputs = {
    "TESSALINE$_EXCL.ASM", "TESSALINE$_POLY_LWM.ASM", "TESSALINE$_LINES.ASM", "TESSALINE$_VTP2.ASM",
    "TESSALINE$_REMESH_LWM.ASM", "TMPRT.SCA", "TMP.BGL"};
constexpr std::array<std::string_view, 7> Temp_Outputs = {
    "FICRAW.RAW", "TMPLC.INF", "TMPWC.INF", "FICTEMP.TMF", "COMPRESS.TMF", "LANDCLASS.TMF", "LWCCOMPRESS.TMF"};

// Exact, case-sensitive match; callers pass names through UCase.
bool Listed(std::string_view name, const std::array<std::string_view, 7>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool Project_Same_File(const std::string& a, const std::string& b) {
    // An empty path never names a file, not even when both are empty.
    if (a.empty() || b.empty()) return false;
    const std::string la = plat::MapPath(a), lb = plat::MapPath(b);
    std::error_code ec;
    // equivalent catches hard links and different spellings of existing files. When either file is
    // missing or a call fails, the textual comparison decides.
    if (fs::exists(la, ec) && fs::exists(lb, ec) && fs::equivalent(la, lb, ec)) return true;
    // The comparison ignores case, so on a case-sensitive file system two names differing only in
    // case count as one file.
    return plat::EqualsNoCase(Resolved(la), Resolved(lb));
}

bool Project_Is_Output_Suffix(std::string_view s) {
    // Examples: "_9001" gives counter "001" and is accepted. "_90001" has four digits with a
    // leading zero and is refused. "_91000" is accepted. "_99" is too short.
    if (s == "_2" || s == "_3" || s == "_5" || s == "_9") return true;
    // The counter is written with three digits at least: "_9001", "_9999", then "_91000".
    if (!s.starts_with("_9")) return false;
    const std::string_view counter = s.substr(2);
    return counter.size() >= 3 && Is_Digits(counter) && (counter.size() == 3 || counter[0] != '0');
}

bool Project_Is_Base_Output(const std::string& file, const std::string& bgl_base, const std::string& project_file) {
    // A base that names no file (empty, a folder, blanks) names no output either.
    if (file.empty() || !Project_Bgl_Name_Fault(bgl_base, Project_Bgl_Field::Base, true).empty()) return false;
    const fs::path local(plat::NativePath(file));
    const std::string name = plat::UCase(local.filename().string());
    // The base is stemmed and resolved from the project file, so its folder and name are those
    // Generate writes to.
    const fs::path base(Project_Resolve_Path(Project_Bgl_Stem(bgl_base), project_file));
    const std::string prefix = plat::UCase(base.filename().string());
    const std::string_view extension = ".BGL";
    // The suffix is what lies strictly between the prefix and ".BGL". Base "Area.bgl" with file
    // "AREA_9001.bgl" gives "_9001", which is accepted. "AREA.BGL" leaves an empty suffix and is
    // refused.
    if (name.size() < prefix.size() + extension.size() || !name.starts_with(prefix) || !name.ends_with(extension) ||
        !Project_Is_Output_Suffix(
            std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - extension.size())))
        return false;
    // A night-light cell that cannot be copied is set aside in the program's folder under its
    // output's name.
    const auto or_here = [](const fs::path& p) { return p.empty() ? std::string(".") : p.string(); };
    return Project_Same_File(or_here(local.parent_path()), or_here(base.parent_path())) ||
           Project_Same_File(or_here(local.parent_path()), App_Dir);
}

Project_Output_Names Project_Current_Output_Names() {
    // Copies of the globals, in the struct's field order.
    return {Bgl_Base_Path, Bgl_Excl_Path, Scenery_Dir, Raw_Dir};
}

// Tests run in a fixed order and the first match wins: the exclusion path, base outputs, class
// files in Scenery_Dir and Raw_Dir, then program working files.
Project_Output_Field Project_Output_Field_Of(const std::string& file, const Project_Output_Names& names,
                                             const std::string& project_file) {
    using F = Project_Output_Field;
    if (file.empty()) return F::None;
    const fs::path local(plat::NativePath(file));
    const std::string folder = local.parent_path().string();
    const std::string name = plat::UCase(local.filename().string());
    // An empty directory field matches nothing instead of the current folder.
    auto in = [&folder](const std::string& dir) { return !dir.empty() && Project_Same_File(folder, dir); };

    const std::string excl = Project_Resolve_Path(names.Bgl_Excl_Path, project_file);
    // The exclusion BGL is written at its exact path, so any file with that name matches, whatever
    // it is called.
    if (!excl.empty() && Project_Same_File(file, excl)) return F::Bgl_Excl;

    if (Project_Is_Base_Output(file, names.Bgl_Base_Path, project_file)) return F::Bgl_Base;
    if (in(Project_Resolve_Path(names.Scenery_Dir, project_file)) && Is_Class_File_Name(name, ".BGL"))
        return F::Scenery_Dir;
    if (in(Project_Resolve_Path(names.Raw_Dir, project_file)) && Is_Class_File_Name(name, ".RAW"))
        return F::Raw_Dir;
    if (in(App_Dir) && Listed(name, Program_Outputs)) return F::Program;
    if (in(App_Dir + "\\Temp") && Listed(name, Temp_Outputs)) return F::Program;
    return F::None;
}

// Order matters: project, backup, map and in-use images come first, then the program's files.
// Project_Find_Output_Clash names the first read file that clashes.
std::vector<Project_Read_File> Project_Read_Files(const std::string& project_file, const std::string& map_file) {
    std::vector<Project_Read_File> reads;
    using R = Project_Read_File;
    // Empty paths are skipped, and the kind defaults to Program.
    auto add = [&reads](const std::string& path, const char* fr, const char* us, R::Kind kind = R::Program) {
        if (!path.empty()) reads.push_back({plat::NativePath(path), fr, us, kind});
    };
    if (!project_file.empty()) {
        add(project_file, "le fichier du projet", "the project file", R::Project);
        add(Project_Backup_Path(project_file), "la copie de sauvegarde du projet", "the project's backup copy", R::Backup);
    }
    // An empty map_file resolves to empty and so is not listed.
    add(Project_Resolve_Path(map_file, project_file), "la carte du projet", "the project's map", R::Map);
    // Bounded by both Image_Count and the table's upper bound, so a count larger than the table
    // never indexes past it.
    for (int32_t i = 1; i <= std::min(Image_Count, Image_Table.UBound()); ++i)
        if (Image_Table(i).Ima_In_Use == 1)
            add(Image_Table(i).Ima_File, "une image de texture du projet", "one of the project's texture images", R::Image);
    add(Ini_Path, "le fichier des paramètres", "the settings file");
    add(Ref_Last_Path, "un fichier de référence", "a reference file");
    const char* program_fr = "un fichier que le programme lit";
    const char* program_us = "a file the program reads";
    add(Msg_File_Path, program_fr, program_us);
    for (const char* table : {"LC.txt", "WC.txt", "OwnLines4.txt"})
        add(App_Dir + "\\Resource\\" + table, program_fr, program_us);
    add(App_Dir + "\\Fs5.pal", program_fr, program_us);
    if (!Fs_Dir.empty()) add(Fs_Dir + "Terrain.cfg", program_fr, program_us);
    for (const char* tool : {"bglc.exe", "scasm.exe", "Resample.exe", "ResampleV11.exe", "tmfcompress.exe", "tmf2bgl.exe",
                             "TDFMacros.inc", "TDFHeaders.inc"})
        add(App_Dir + "\\" + tool, "un fichier que la génération utilise", "a file that Generate uses");
    return reads;
}

Project_Read_File Project_Read_File_Of(const std::string& file, const std::string& project_file,
                                       const std::string& map_file) {
    // The read list is searched first so a match keeps its own kind and description. After that,
    // files of the Resource or Temp folders match by folder, and the program and help file match
    // by name.
    for (const Project_Read_File& read : Project_Read_Files(project_file, map_file))
        if (Project_Same_File(file, read.Path)) return read;
    const std::string folder = fs::path(plat::NativePath(file)).parent_path().string();
    const char* fr = "un fichier du programme";
    const char* us = "one of the program's files";
    for (const char* own : {"\\Resource", "\\Temp"})
        if (Project_Same_File(folder, App_Dir + own)) return {plat::NativePath(file), fr, us};
    for (const std::string& own : {App_Dir + "\\Tessaline", App_Dir + "\\Tessaline.exe", Help_Path})
        if (Project_Same_File(file, own)) return {plat::NativePath(file), fr, us};
    // A default value; its empty Path means the file is none of these.
    return {};
}

Project_Output_Clash Project_Find_Output_Clash(const Project_Output_Names& names, const std::string& project_file,
                                               const std::string& map_file, Project_Output_Field only) {
    for (const Project_Read_File& read : Project_Read_Files(project_file, map_file)) {
        const Project_Output_Field field = Project_Output_Field_Of(read.Path, names, project_file);
        // With only None every field counts; otherwise other fields are passed over.
        if (field != Project_Output_Field::None && (only == Project_Output_Field::None || field == only))
            return {field, read.Path, read.Fr, read.Us};
    }
    // Any other file at the exclusion BGL's name would be deleted and replaced: only a BGL may be.
    if (only == Project_Output_Field::None || only == Project_Output_Field::Bgl_Excl) {
        const std::string excl = Project_Resolve_Path(names.Bgl_Excl_Path, project_file);
        std::error_code ec;
        const std::string local = plat::MapPath(excl);
        // A link named like a BGL is taken away by the sweep, not written through.
        const bool folder = fs::is_directory(local, ec);
        const bool bgl = plat::EqualsNoCase(fs::path(excl).extension().string(), ".bgl") && !folder;
        // Examples: a regular "Excl.bgl" is no clash, a folder "Excl.bgl" is reported as a folder,
        // and a file "Excl.txt" as a non-BGL file.
        if (!excl.empty() && fs::exists(fs::symlink_status(local, ec)) && !bgl)
            return folder ? Project_Output_Clash{Project_Output_Field::Bgl_Excl, excl, "un dossier", "a folder"}
                          : Project_Output_Clash{Project_Output_Field::Bgl_Excl, excl, "un fichier qui n'est pas un BGL",
                                                 "a file that is not a BGL"};
    }
    // Field None means no clash was found.
    return {};
}

std::string Project_Output_Field_Name(Project_Output_Field field) {
    // Only the exact text "US" selects English; any other language gets French.
    const bool us = Language == "US";
    switch (field) {
    case Project_Output_Field::Bgl_Base:
        return us ? "Bgl name (Fill/Polys LWM-VTP/Lines Bgls)" : "Nom bgl (Fill/Polys LWM-VTP/Lignes Bgls)";
    case Project_Output_Field::Bgl_Excl: return us ? "Bgl name (Exclude Bgls)" : "Nom bgl (Exclude Bgls)";
    case Project_Output_Field::Scenery_Dir: return us ? "Directory Bgl (LC and WC Bgls)" : "Directory Bgl (LC et WC Bgls)";
    case Project_Output_Field::Raw_Dir: return us ? "Directory Raw (LC and WC Bgls)" : "Directory Raw (LC et WC Bgls)";
    case Project_Output_Field::Program: return us ? "The program's folder" : "Le dossier du programme";
    case Project_Output_Field::None: break;
    }
    return {};
}

std::string Project_Output_Clash_Text(const Project_Output_Clash& clash) {
    const bool us = Language == "US";
    const std::string field = Project_Output_Field_Name(clash.Field);
    // What_Us or What_Fr is chosen with the same test, so the sentence stays in one language.
    return us ? field + ": Generate would write or delete " + clash.File + ", which is " + clash.What_Us + "."
              : field + " : la génération écrirait ou supprimerait " + clash.File + ", qui est " + clash.What_Fr + ".";
}
