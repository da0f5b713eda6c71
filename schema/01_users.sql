-- Users, user categories and menu rights.

-- pswd is wide enough for the hash the program stores after the first login, and
-- compares case-sensitively (binary collation), unlike the other texts.
-- active: 'Y' while logged in on some workstation, 'T' otherwise.
CREATE TABLE IF NOT EXISTS `user` (
  nama VARCHAR(150) NULL DEFAULT NULL,
  username VARCHAR(100) NOT NULL,
  pswd VARCHAR(255) COLLATE utf8mb4_bin NULL DEFAULT NULL,
  id_kategori VARCHAR(10) NULL DEFAULT NULL,
  active VARCHAR(5) NULL DEFAULT 'T',
  PRIMARY KEY (username),
  KEY idx_user_kategori (id_kategori)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Codes are two digits (10 .. 90), the user window looks a category up by its name.
CREATE TABLE IF NOT EXISTS kategori_user (
  id_kategori VARCHAR(10) NOT NULL,
  nm_kategori VARCHAR(50) NOT NULL,
  PRIMARY KEY (id_kategori),
  UNIQUE KEY uq_kategori_nama (nm_kategori)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row grants a category one menu key.
CREATE TABLE IF NOT EXISTS hak_akses (
  id_kategori VARCHAR(10) NOT NULL,
  menu VARCHAR(50) NOT NULL,
  PRIMARY KEY (id_kategori, menu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
