"""The description file as the sheet's texts give it: 25 lines in a fixed
layout, each closed by CR LF, in Windows-1252."""

FIELDS = ("Pname", "vernum", "yname", "Cname", "email", "softcat", "Combo1", "fsize", "fdate", "Combo2", "swfee",
          "Sysreq", "Brief", "Ldesc", "cwwwpage", "filelocat", "filelocat2")

# One entry a line: the line's parts, fixed texts and {field} references.
LAYOUT = (
    "{Pname}  Version {vernum}",
    "Author: {yname}",
    "Company: {Cname}",
    "Email: {email}",
    "",
    "Category: {softcat}",
    "Platform: {Combo1}",
    "File Size: {fsize}",
    "File Date: {fdate}",
    "",
    "{Combo2}",
    "Shareware Fee, If Applicable: {swfee}",
    "",
    "System Requirement: {Sysreq}",
    "",
    "Short Description: {Brief}",
    "",
    "Program Description:",
    "{Ldesc}",
    "",
    "Program Homepage: {cwwwpage}",
    "",
    "File Location(s):",
    "{filelocat}",
    "{filelocat2}",
)


def expected(values):
    """The file's bytes for the sheet values (a dict by field name; a line
    break inside a text is CR LF, as the sheet hands it on)."""
    missing = set(FIELDS) - set(values)
    if missing:
        raise ValueError("no value for " + ", ".join(sorted(missing)))
    return "".join(line.format(**values) + "\r\n" for line in LAYOUT).encode("cp1252")
