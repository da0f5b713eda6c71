-- Church identity, annual themes and the default photographs.

-- A single row, the setup window updates every row.
CREATE TABLE IF NOT EXISTS gereja (
  id INT NOT NULL AUTO_INCREMENT,
  nama_gereja VARCHAR(150) NULL DEFAULT NULL,
  alamat VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- periode is 'YYYY-YYYY'. aktif is 'Ya' for the one active theme, empty or NULL otherwise.
CREATE TABLE IF NOT EXISTS tema_tahunan (
  periode VARCHAR(20) NOT NULL,
  tema TEXT NULL,
  aktif VARCHAR(5) NULL DEFAULT NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (periode),
  KEY idx_tema_aktif (aktif)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A single row. Either picture may be stored first, so both are nullable.
CREATE TABLE IF NOT EXISTS foto_default (
  id INT NOT NULL AUTO_INCREMENT,
  foto LONGBLOB NULL,
  foto_nikah LONGBLOB NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
