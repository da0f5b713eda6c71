-- PELKAT group order and the daily re-classification marker.

-- id is the display order of the groups.
CREATE TABLE IF NOT EXISTS urutan_pelkat (
  id INT NOT NULL AUTO_INCREMENT,
  pelkat VARCHAR(10) NOT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_urutan_pelkat (pelkat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per day on which the re-classification was started.
-- tgl is deliberately not unique: two logins racing on the same morning must
-- both get in (a duplicate-key error would abort a login already marked active).
CREATE TABLE IF NOT EXISTS check_update_pelkat (
  id INT NOT NULL AUTO_INCREMENT,
  tgl DATE NOT NULL,
  PRIMARY KEY (id),
  KEY idx_check_update_pelkat_tgl (tgl)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
