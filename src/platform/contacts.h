#pragma once
// The web and mail addresses the program opens or shows: the Help menu's web
// pages, the contact addresses of the about box, and the newer address the
// settings migration gives the built-in author profile. They are placeholders
// (example.org) until real ones are known; this table is the one place to
// change them.
#include <array>

namespace contacts {

// The Help menu's web pages, keys "H4" to "H9" in order: VYN's site, its
// data files, its add-ons and its documentation, then the editor's site and
// its programs page.
inline constexpr std::array<const char *, 6> WebPages = {
    "https://vyn.example.org/",       "https://vyn.example.org/datafiles/",
    "https://vyn.example.org/addons/", "https://vyn.example.org/docs/",
    "https://tqxeditor.example.org/", "https://tqxeditor.example.org/programs/",
};

// The editor's maker: the about box's first contact, and the newer second
// address of the built-in author profile.
inline constexpr const char *MakerMail = "author1@tqxeditor.example.org";
// The maker's address at VYN's site (the profile's second address of
// settings older than 1.60.0053).
inline constexpr const char *MakerMailAtVyn = "author1@vyn.example.org";
// VYN's author: the about box's second contact.
inline constexpr const char *VynAuthorMail = "vyn.author@vyn.example.org";

} // namespace contacts
